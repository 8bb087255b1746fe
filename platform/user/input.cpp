// Input from the display becomes WM_LBUTTON*, WM_MOUSEMOVE, WM_KEY*, WM_CHAR and close requests.
#include "user/input.h"

#include <optional>
#include <string>
#include <vector>

#include "core/utf.h"
#include "display/display.h"
#include "user/activation.h"
#include "user/message_queue.h"
#include "user/modal_loop.h"
#include "user/owner_map.h"
#include "user/run_state.h"
#include "user/window_object.h"

namespace ppc::user {

namespace {

// Close requests after which the layer insists: first with the quit message, then by answering
// only WM_QUIT, so that no program can keep the process alive against them.
constexpr int kQuitAfterCloses = 4;
constexpr int kForceQuitAfterCloses = 8;

InputState& input() {
    return areaState<RunState>().input;
}

bool inClient(const Window& window, POINT screenPoint) {
    const RECT client = clientScreenRect(window);
    return PtInRect(&client, screenPoint) != FALSE;
}

LPARAM clientPoint(const Window& window, POINT screenPoint) {
    const POINT origin = clientScreenOrigin(window);
    return MAKELPARAM(screenPoint.x - origin.x, screenPoint.y - origin.y);
}

// The window a stylus message goes to, activating a tapped top-level window on the way down.
HWND stylusTarget(POINT at, bool activating) {
    if (const HWND capture = captureWindow(); capture && findWindow(capture)) return capture;
    HWND target = windowForStylus(at.x, at.y);
    if (!target) return nullptr;
    if (activating) {
        const HWND top = topLevelOf(target);
        const Window* topWindow = findWindow(top);
        if (top != activeWindow() && canBeActivated(*topWindow)) activate(top, WA_CLICKACTIVE);
        if (!findWindow(target) || captureWindow()) return stylusTarget(at, false);
    }
    const Window* w = findWindow(target);
    return w && inClient(*w, at) ? target : nullptr;
}

void postStylus(UINT message, WPARAM keys, POINT at, bool activating) {
    const HWND target = stylusTarget(at, activating);
    if (const Window* w = findWindow(target)) postInput(target, message, keys, clientPoint(*w, at));
}

void stylusDown(POINT at) {
    InputState& s = input();
    s.position = at;
    s.swallowing = false;
    setStylusDown(true);
    postStylus(WM_LBUTTONDOWN, MK_LBUTTON, at, true);
}

void stylusMove(POINT at) {
    InputState& s = input();
    s.position = at;
    if (s.swallowing) return;
    postStylus(WM_MOUSEMOVE, stylusIsDown() ? MK_LBUTTON : 0, at, false);
}

void stylusUp(POINT at) {
    InputState& s = input();
    s.position = at;
    setStylusDown(false);
    if (s.swallowing) {
        s.swallowing = false;
        return;
    }
    postStylus(WM_LBUTTONUP, 0, at, false);
}

HWND keyboardTarget() {
    if (const ModalLoop* loop = innermostModalLoop();
        loop && loop->keyboardTarget && findWindow(loop->keyboardTarget)) {
        return loop->keyboardTarget;
    }
    if (const Window* focus = findWindow(focusWindow())) return acceptsInput(*focus) ? focus->handle : nullptr;
    if (const Window* active = findWindow(activeWindow())) return acceptsInput(*active) ? active->handle : nullptr;
    return nullptr;
}

void key(unsigned virtualKey, bool shift, bool ctrl) {
    const HWND target = keyboardTarget();
    if (!target) return;
    constexpr LPARAM kFirstPress = 1;
    constexpr LPARAM kRelease = static_cast<LPARAM>(0xC0000001u);
    postInput(target, WM_KEYDOWN, virtualKey, kFirstPress, shift, ctrl);
    postInput(target, WM_KEYUP, virtualKey, kRelease, shift, ctrl);
}

void character(char16_t c) {
    if (const HWND target = keyboardTarget()) postInput(target, WM_CHAR, c, 1);
}

void press(const std::u16string& label) {
    POINT centre{};
    if (!findLabelledTarget(label, &centre)) {
        display::failCurrentCommand("no enabled, visible button or item is labelled \"" + toUtf8(label) + "\"");
        return;
    }
    stylusDown(centre);
    input().pendingTapUp = centre;
}

}  // namespace

void takeInput() {
    InputState& s = input();
    if (s.pendingTapUp) {
        const POINT up = *s.pendingTapUp;
        s.pendingTapUp.reset();
        stylusUp(up);
        return;
    }
    const display::InputEvent event = display::waitForInput();
    const POINT at{event.x, event.y};
    using Type = display::InputEvent::Type;
    switch (event.type) {
        case Type::StylusDown: stylusDown(at); break;
        case Type::StylusMove: stylusMove(at); break;
        case Type::StylusUp: stylusUp(at); break;
        case Type::Tap:
            stylusDown(at);
            s.pendingTapUp = at;
            break;
        case Type::Press: press(event.label); break;
        case Type::Key: key(event.key, event.shift, event.ctrl); break;
        case Type::Char: character(event.character); break;
        case Type::Close: requestClose(); break;
    }
}

POINT inputPosition() {
    return input().position;
}

HWND windowForStylus(int x, int y) {
    const Window* under = windowByNumber(ownerAt(x, y));
    if (!under) return nullptr;
    std::vector<const Window*> path;
    for (const Window* w = under; w; w = findWindow(w->parent)) path.push_back(w);
    HWND target = nullptr;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if ((*it)->style & WS_DISABLED) break;
        target = (*it)->handle;
    }
    return target;
}

bool findLabelledTarget(std::u16string_view label, POINT* screenPoint) {
    for (HWND window : windowsTopDown()) {
        const Window* w = findWindow(window);
        if (!w || !isShown(*w) || !acceptsInput(*w)) continue;
        LabelTargets targets;
        SendMessageW(window, LM_COLLECTLABELS, 0, reinterpret_cast<LPARAM>(&targets));
        w = findWindow(window);
        if (!w) continue;
        const POINT origin = clientScreenOrigin(*w);
        for (const LabelTarget& item : targets.items) {
            if (!item.enabled || item.text != label) continue;
            const POINT centre{origin.x + (item.rect.left + item.rect.right) / 2,
                               origin.y + (item.rect.top + item.rect.bottom) / 2};
            const Window* shown = windowByNumber(ownerAt(centre.x, centre.y));
            if (!shown || !isSelfOrDescendant(shown->handle, window)) continue;
            *screenPoint = centre;
            return true;
        }
    }
    return false;
}

void requestClose() {
    InputState& s = input();
    ++s.closeRequests;
    if (s.closeRequests > kForceQuitAfterCloses) {
        forceQuit();
        return;
    }
    closeModalLoops();
    if (!postCloseToMainWindow()) PostQuitMessage(0);
    if (s.closeRequests > kQuitAfterCloses) PostQuitMessage(0);
}

void swallowStylusUntilUp() {
    if (stylusIsDown()) input().swallowing = true;
}

}  // namespace ppc::user
