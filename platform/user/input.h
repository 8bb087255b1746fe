// Turning the display's input (stylus, keys, scripted taps and presses, close requests) into messages.
#pragma once

#include <string_view>

#include <windows.h>

namespace ppc::user {

// Where GetMessageW waits: delivers the up of a scripted tap if one is due, else presents the
// screen, waits for the next input and turns it into queued messages.
void takeInput();

// The screen point of the last stylus input.
POINT inputPosition();

// The centre, in screen pixels, of the topmost enabled, visible target showing `label`.
bool findLabelledTarget(std::u16string_view label, POINT* screenPoint);

// The window a stylus input at (x, y) goes to when nothing has the capture: the deepest enabled
// window there (a disabled child passes it to its parent; a disabled top-level window takes
// nothing).
HWND windowForStylus(int x, int y);

// A close request: the modal loops end, then the main window is asked to close.
void requestClose();

}  // namespace ppc::user
