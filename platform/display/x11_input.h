// The X server's mouse and keys as the device's stylus, keys and typed characters.
#pragma once

#include <X11/Xlib.h>

#include "display.h"
#include "input_queue.h"
#include "x11_placement.h"

namespace ppc::display::x11 {

// Button 1 as the stylus. A press on the screen is followed to its release wherever the pointer
// goes (X grabs the pointer for us from the press on), on the screen's nearest edge when outside
// it; a press in the margin around the screen is no press, nor its moves and release.
class Stylus {
public:
    void press(const XButtonEvent& event, const Placement& placement, InputQueue* queue);
    void move(const XMotionEvent& event, const Placement& placement, InputQueue* queue);
    void release(const XButtonEvent& event, const Placement& placement, InputQueue* queue);

private:
    void queue(InputEvent::Type type, int windowX, int windowY, const Placement& placement, InputQueue* queue);

    bool following_ = false;
    int lastX_ = 0, lastY_ = 0;  // window coordinates of the last point followed
};

// What a key press gives: the device's keys and typed characters are queued; F11 is the window's own.
enum class KeyOutcome { Queued, ToggleFullScreen };

KeyOutcome translateKey(XKeyEvent& event, InputQueue* queue);

}  // namespace ppc::display::x11
