// Stylus following and the key table: X keysyms to the device's virtual keys, Latin-1 text to characters.
#include "x11_input.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <windows.h>

namespace ppc::display::x11 {

namespace {

// The device's virtual key for a keysym, or 0 for a key it does not get. The keypad's keys count
// with Num Lock on or off.
unsigned virtualKeyOf(KeySym keysym) {
    if (keysym >= XK_0 && keysym <= XK_9) return '0' + static_cast<unsigned>(keysym - XK_0);
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return '0' + static_cast<unsigned>(keysym - XK_KP_0);
    switch (keysym) {
        case XK_Return:
        case XK_KP_Enter: return VK_RETURN;
        case XK_Escape: return VK_ESCAPE;
        case XK_Tab:
        case XK_KP_Tab:
        case XK_ISO_Left_Tab: return VK_TAB;  // what Shift+Tab gives
        case XK_BackSpace: return VK_BACK;
        case XK_Up:
        case XK_KP_Up: return VK_UP;
        case XK_Down:
        case XK_KP_Down: return VK_DOWN;
        case XK_Left:
        case XK_KP_Left: return VK_LEFT;
        case XK_Right:
        case XK_KP_Right: return VK_RIGHT;
        case XK_Home:
        case XK_KP_Home: return VK_HOME;
        case XK_End:
        case XK_KP_End: return VK_END;
        default: return 0;
    }
}

// The letter of a keysym as 'A'..'Z', or 0.
unsigned letterOf(KeySym keysym) {
    KeySym lower = 0, upper = 0;
    XConvertCase(keysym, &lower, &upper);
    return lower >= XK_a && lower <= XK_z ? 'A' + static_cast<unsigned>(lower - XK_a) : 0;
}

// Ctrl+letter: the letter the key shows, or on a layout without Latin letters (Cyrillic, Greek)
// the letter of the key's first group, as keyboard shortcuts are found there.
unsigned controlLetterOf(XKeyEvent& event, KeySym keysym) {
    if (const unsigned letter = letterOf(keysym)) return letter;
    return letterOf(XLookupKeysym(&event, 0));
}

}  // namespace

void Stylus::queue(InputEvent::Type type, int windowX, int windowY, const Placement& placement, InputQueue* queue) {
    lastX_ = windowX;
    lastY_ = windowY;
    InputEvent input;
    input.type = type;
    placement.screenPoint(windowX, windowY, &input.x, &input.y);
    queue->push(input);
}

void Stylus::press(const XButtonEvent& event, const Placement& placement, InputQueue* queue) {
    if (event.button != Button1) return;
    // A release that never came (another client took the pointer away) ends where it was last seen.
    if (following_) this->queue(InputEvent::Type::StylusUp, lastX_, lastY_, placement, queue);
    following_ = placement.onScreen(event.x, event.y);
    if (following_) this->queue(InputEvent::Type::StylusDown, event.x, event.y, placement, queue);
}

void Stylus::move(const XMotionEvent& event, const Placement& placement, InputQueue* queue) {
    if (following_ && (event.state & Button1Mask)) {
        this->queue(InputEvent::Type::StylusMove, event.x, event.y, placement, queue);
    }
}

void Stylus::release(const XButtonEvent& event, const Placement& placement, InputQueue* queue) {
    if (event.button != Button1 || !following_) return;
    following_ = false;
    this->queue(InputEvent::Type::StylusUp, event.x, event.y, placement, queue);
}

KeyOutcome translateKey(XKeyEvent& event, InputQueue* queue) {
    char text[32];
    KeySym keysym = NoSymbol;
    // No input method: XLookupString gives the keysym and its Latin-1 text, dead keys aside.
    const int length = XLookupString(&event, text, sizeof text, &keysym, nullptr);
    if (keysym == XK_F11) return KeyOutcome::ToggleFullScreen;

    InputEvent key;
    key.type = InputEvent::Type::Key;
    key.shift = (event.state & ShiftMask) != 0;
    key.ctrl = (event.state & ControlMask) != 0;
    // Digits, letters and the keys above come as keys alone: the window layer makes the characters
    // of those that type one, exactly once. A letter's Shift is the case it types, Caps Lock
    // included, which is what the window layer's character follows.
    key.key = key.ctrl ? controlLetterOf(event, keysym) : 0;
    if (key.key == 0 && !key.ctrl && ((keysym >= XK_a && keysym <= XK_z) || (keysym >= XK_A && keysym <= XK_Z))) {
        key.key = letterOf(keysym);
        key.shift = keysym <= XK_Z;
    }
    if (key.key == 0) key.key = virtualKeyOf(keysym);
    if (key.key != 0) {
        queue->push(key);
        return KeyOutcome::Queued;
    }
    // Ctrl with anything else types control characters, which are no text.
    if (key.ctrl) return KeyOutcome::Queued;
    for (int i = 0; i < length; ++i) {
        const auto latin1 = static_cast<unsigned char>(text[i]);
        if (latin1 < 0x20 || latin1 == 0x7F) continue;
        InputEvent typed;
        typed.type = InputEvent::Type::Char;
        typed.character = latin1;  // Latin-1 is the first 256 of UTF-16
        queue->push(typed);
    }
    return KeyOutcome::Queued;
}

}  // namespace ppc::display::x11
