// The thread's one message queue, and the order in which GetMessageW takes from it.
#pragma once

#include <windows.h>

namespace ppc::user {

enum class Fetched { Message, Quit, Nothing, Stopped };

// One step of GetMessageW/PeekMessageW: a posted or input message, else WM_QUIT once it was
// asked for and nothing posted is left, else a WM_PAINT, else (with `wait`) the screen is
// presented and the next input taken, and the search starts again. With `stop`, answers Stopped
// as soon as *stop is true (a modal loop that was ended while it waited).
Fetched fetchMessage(MSG* message, HWND filter, UINT first, UINT last, bool remove, bool wait, const bool* stop);

// Input goes into the queue in order with the posted messages; a key message remembers whether
// Shift and Ctrl were held.
void postInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool shift = false, bool ctrl = false);

// Drops the messages posted to a window that is gone.
void dropMessagesFor(HWND window);

// From now on every GetMessageW answers WM_QUIT: a program that ignores close requests must
// still end.
void forceQuit();

}  // namespace ppc::user
