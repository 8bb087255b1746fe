// GetMessageW, PeekMessageW, PostMessageW, SendMessageW, DispatchMessageW and TranslateMessage.
#include "user/message_queue.h"

#include <algorithm>
#include <cassert>
#include <deque>

#include "kernel/failure.h"
#include "user/activation.h"
#include "user/input.h"
#include "user/painting.h"
#include "user/run_state.h"
#include "user/window_object.h"

namespace ppc::user {

namespace {

QueueState& state() {
    return areaState<RunState>().queue;
}

bool inRange(UINT message, UINT first, UINT last) {
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

bool forWindow(HWND target, HWND filter) {
    return !filter || isSelfOrDescendant(target, filter);
}

MSG stamped(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG m{};
    m.hwnd = window;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = GetTickCount();
    m.pt = state().lastPosition;
    return m;
}

void noteTaken(const QueuedMessage& queued) {
    state().lastPosition = queued.message.pt;
    if (queued.message.message == WM_KEYDOWN) setModifiersDown(queued.shift, queued.ctrl);
    if (queued.message.message == WM_KEYUP) setModifiersDown(false, false);
}

bool takePosted(MSG* out, HWND filter, UINT first, UINT last, bool remove) {
    auto& queue = state().queue;
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (!inRange(it->message.message, first, last) || !forWindow(it->message.hwnd, filter)) continue;
        *out = it->message;
        if (remove) {
            noteTaken(*it);
            queue.erase(it);
        }
        return true;
    }
    return false;
}

bool takeQuit(MSG* out, bool remove) {
    QueueState& s = state();
    if (!s.quitPending && !s.forcedQuit) return false;
    *out = stamped(nullptr, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0);
    if (remove) s.quitPending = false;
    return true;
}

bool takePaint(MSG* out, HWND filter, UINT first, UINT last) {
    if (!inRange(WM_PAINT, first, last)) return false;
    const HWND window = windowNeedingPaint(filter);
    if (!window) return false;
    *out = stamped(window, WM_PAINT, 0, 0);
    return true;
}

// The character a key types, with the modifiers held as the key was taken; 0 for none (the arrows,
// Home, End, the function keys, a digit with Ctrl).
WCHAR typedCharacter(WPARAM key) {
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (key) {
        case VK_RETURN: return u'\r';
        case VK_BACK: return u'\b';
        case VK_TAB: return u'\t';
        case VK_ESCAPE: return 0x1B;
        default: break;
    }
    if (key >= '0' && key <= '9') return ctrl ? 0 : static_cast<WCHAR>(key);
    if (key >= 'A' && key <= 'Z') {
        // Ctrl+A to Ctrl+Z type the control characters 1 to 26.
        if (ctrl) return static_cast<WCHAR>(key - 'A' + 1);
        return static_cast<WCHAR>(shift ? key : key - 'A' + 'a');
    }
    return 0;
}

}  // namespace

Fetched fetchMessage(MSG* message, HWND filter, UINT first, UINT last, bool remove, bool wait, const bool* stop) {
    for (;;) {
        if (stop && *stop) return Fetched::Stopped;
        if (state().forcedQuit && takeQuit(message, remove)) return Fetched::Quit;
        if (takePosted(message, filter, first, last, remove)) return Fetched::Message;
        const bool anyPosted = !state().queue.empty();
        if (!anyPosted && takeQuit(message, remove)) return Fetched::Quit;
        if (takePaint(message, filter, first, last)) return Fetched::Message;
        if (!wait) return Fetched::Nothing;
        takeInput();
    }
}

void postInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool shift, bool ctrl) {
    // The input's target is found among the live windows: one that is gone would lose it.
    assert(findWindow(window));
    QueuedMessage q;
    q.message = stamped(window, message, wParam, lParam);
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) q.message.pt = inputPosition();
    q.shift = shift;
    q.ctrl = ctrl;
    state().queue.push_back(q);
}

void dropMessagesFor(HWND window) {
    auto& queue = state().queue;
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [window](const QueuedMessage& q) { return q.message.hwnd == window; }),
                queue.end());
}

void forceQuit() {
    state().forcedQuit = true;
}

}  // namespace ppc::user

using namespace ppc::user;

BOOL WINAPI GetMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax) {
    if (!message) {
        ppc::kernel::refuse(ERROR_INVALID_PARAMETER, "no MSG");
        return -1;
    }
    if (window && !checkedWindow(window)) return -1;
    return fetchMessage(message, window, filterMin, filterMax, true, true, nullptr) == Fetched::Quit ? FALSE : TRUE;
}

BOOL WINAPI PeekMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
    if (!message) {
        ppc::kernel::refuse(ERROR_INVALID_PARAMETER, "no MSG");
        return FALSE;
    }
    if (window && !checkedWindow(window)) return FALSE;
    const Fetched got = fetchMessage(message, window, filterMin, filterMax, (remove & PM_REMOVE) != 0, false, nullptr);
    return got == Fetched::Message || got == Fetched::Quit ? TRUE : FALSE;
}

BOOL WINAPI PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window && !checkedWindow(window)) return FALSE;
    QueuedMessage q;
    q.message = stamped(window, message, wParam, lParam);
    state().queue.push_back(q);
    return TRUE;
}

void WINAPI PostQuitMessage(int exitCode) {
    state().quitPending = true;
    state().quitCode = exitCode;
}

DWORD WINAPI GetMessagePos() {
    const POINT p = state().lastPosition;
    return static_cast<DWORD>(MAKELONG(p.x, p.y));
}

LRESULT WINAPI SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const Window* w = checkedWindow(window);
    if (!w || !w->procedure) return 0;
    return w->procedure(window, message, wParam, lParam);
}

LRESULT WINAPI CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!procedure) {
        ppc::kernel::refuse(ERROR_INVALID_PARAMETER, "no procedure");
        return 0;
    }
    return procedure(window, message, wParam, lParam);
}

LRESULT WINAPI DispatchMessageW(const MSG* message) {
    if (!message) {
        ppc::kernel::refuse(ERROR_INVALID_PARAMETER, "no MSG");
        return 0;
    }
    if (!message->hwnd) return 0;
    const Window* w = checkedWindow(message->hwnd);
    if (!w) return 0;
    if (message->message != WM_PAINT)
        return SendMessageW(message->hwnd, message->message, message->wParam, message->lParam);
    const bool hadUpdate = w->hasUpdate;
    const RECT before = w->update;
    const LRESULT result = SendMessageW(message->hwnd, WM_PAINT, message->wParam, message->lParam);
    // A procedure that neither painted nor validated must not be asked again for ever.
    if (const Window* after = findWindow(message->hwnd);
        after && hadUpdate && after->hasUpdate && EqualRect(&before, &after->update)) {
        ValidateRect(message->hwnd, nullptr);
    }
    return result;
}

BOOL WINAPI TranslateMessage(const MSG* message) {
    if (!message) return FALSE;
    if (message->message == WM_KEYUP) return TRUE;
    if (message->message != WM_KEYDOWN) return FALSE;
    const WCHAR character = typedCharacter(message->wParam);
    if (character == 0) return TRUE;
    // The character comes next, before any input that followed the key.
    QueuedMessage q;
    q.message = stamped(message->hwnd, WM_CHAR, character, message->lParam);
    state().queue.push_front(q);
    return TRUE;
}
