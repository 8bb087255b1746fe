// The dialog manager's keyboard: Tab, the arrows, Enter and Escape; the focus among a dialog's controls.
#include <vector>

#include "kernel/failure.h"
#include "user/dialog_state.h"
#include "user/dialogs.h"
#include "user/window_object.h"

namespace ppc::user {

namespace {

// Shown and enabled by its own style: a dialog being initialised is still hidden itself.
bool takesFocus(const Window& control) {
    return (control.style & WS_VISIBLE) && !(control.style & WS_DISABLED);
}

bool isTabStop(HWND control) {
    const Window* w = findWindow(control);
    return w && takesFocus(*w) && (w->style & WS_TABSTOP);
}

// The next (or previous) control of the group `control` belongs to, wrapping inside the group:
// a group runs from a WS_GROUP control to the one before the next WS_GROUP control.
HWND nextInGroup(HWND dialog, HWND control, bool previous) {
    const Window* d = findWindow(dialog);
    if (!d || d->children.empty()) return nullptr;
    const std::vector<HWND>& children = d->children;
    std::size_t at = 0;
    while (at < children.size() && children[at] != control) ++at;
    if (at == children.size()) return nullptr;
    auto startsGroup = [&](std::size_t i) { return (findWindow(children[i])->style & WS_GROUP) != 0; };
    std::size_t first = at;
    while (first > 0 && !startsGroup(first)) --first;
    std::size_t last = at;
    while (last + 1 < children.size() && !startsGroup(last + 1)) ++last;
    const std::size_t size = last - first + 1;
    for (std::size_t step = 1; step < size; ++step) {
        const std::size_t offset = previous ? (at - first + size - step) % size : (at - first + step) % size;
        if (takesFocus(*findWindow(children[first + offset]))) return children[first + offset];
    }
    return control;
}

void sendCommand(HWND dialog, int id, HWND control) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

HWND childWithId(HWND dialog, int id) {
    const Window* d = findWindow(dialog);
    if (!d) return nullptr;
    for (HWND child : d->children) {
        if (findWindow(child)->id == id) return child;
    }
    return nullptr;
}

// Enter: the focused push button, else the default button, else IDOK; nothing for a disabled one.
void pressDefault(HWND dialog, HWND target, LRESULT targetCode) {
    HWND control = nullptr;
    int id = IDOK;
    if (targetCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
        control = target;
        id = GetDlgCtrlID(target);
    } else {
        const LRESULT answer = SendMessageW(dialog, DM_GETDEFID, 0, 0);
        if (HIWORD(answer) == DC_HASDEFID) id = LOWORD(answer);
        control = childWithId(dialog, id);
    }
    if (control && !IsWindowEnabled(control)) return;
    sendCommand(dialog, id, control);
}

void cancel(HWND dialog) {
    HWND control = childWithId(dialog, IDCANCEL);
    if (control && !IsWindowEnabled(control)) return;
    sendCommand(dialog, IDCANCEL, control);
}

bool dialogKey(HWND dialog, const MSG& message) {
    if (message.message != WM_KEYDOWN) return false;
    const HWND target = message.hwnd;
    const LRESULT code = SendMessageW(target, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message));
    if (code & DLGC_WANTMESSAGE) return false;
    const HWND current = dialogChildHolding(dialog, target);
    switch (message.wParam) {
        case VK_TAB: {
            if (code & DLGC_WANTTAB) return false;
            if (HWND next = GetNextDlgTabItem(dialog, current, GetKeyState(VK_SHIFT) < 0)) setDialogFocus(next);
            return true;
        }
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            if (code & DLGC_WANTARROWS) return false;
            const bool previous = message.wParam == VK_LEFT || message.wParam == VK_UP;
            if (HWND next = current ? nextInGroup(dialog, current, previous) : nullptr; next && next != current) {
                SetFocus(next);
            }
            return true;
        }
        case VK_RETURN: pressDefault(dialog, target, code); return true;
        case VK_ESCAPE: cancel(dialog); return true;
        default: return false;
    }
}

}  // namespace

HWND dialogChildHolding(HWND dialog, HWND window) {
    for (const Window* w = findWindow(window); w; w = findWindow(w->parent)) {
        if (w->parent == dialog) return w->handle;
    }
    return nullptr;
}

void setDialogFocus(HWND control) {
    if (!findWindow(control)) return;
    if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(control, EM_SETSEL, 0, -1);
    SetFocus(control);
}

void restoreDialogFocus(HWND dialog, bool orItself) {
    DialogState* state = dialogState(dialog);
    if (!state) return;
    if (dialogChildHolding(dialog, GetFocus())) return;
    const Window* saved = findWindow(state->savedFocus);
    if (saved && dialogChildHolding(dialog, state->savedFocus) && takesFocus(*saved)) {
        SetFocus(state->savedFocus);
        return;
    }
    if (HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE)) {
        setDialogFocus(first);
    } else if (orItself) {
        SetFocus(dialog);
    }
}

}  // namespace ppc::user

using namespace ppc::user;

HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    const Window* d = checkedWindow(dialog);
    if (!d) return nullptr;
    if (control && !checkedWindow(control)) return nullptr;
    const HWND start = control ? dialogChildHolding(dialog, control) : nullptr;
    if (control && !start) {
        ppc::kernel::refuse(ERROR_INVALID_PARAMETER, "a control outside the dialog");
        return nullptr;
    }
    const std::vector<HWND>& children = d->children;
    const std::size_t count = children.size();
    if (count == 0) return nullptr;
    // Without a control the search starts from the last one (the first, going backwards), so that
    // it finds the first (the last) tab stop.
    std::size_t at = previous ? 0 : count - 1;
    for (std::size_t i = 0; start && i < count; ++i) {
        if (children[i] == start) at = i;
    }
    for (std::size_t step = 1; step <= count; ++step) {
        const std::size_t i = previous ? (at + count - step % count) % count : (at + step) % count;
        if (isTabStop(children[i])) return children[i];
    }
    return nullptr;
}

BOOL WINAPI IsDialogMessageW(HWND dialog, LPMSG message) {
    if (!checkedWindow(dialog)) return FALSE;
    if (!message) {
        ppc::kernel::refuse(ERROR_INVALID_PARAMETER, "no MSG");
        return FALSE;
    }
    if (!message->hwnd || !isSelfOrDescendant(message->hwnd, dialog)) return FALSE;
    if (dialogKey(dialog, *message)) return TRUE;
    TranslateMessage(message);
    DispatchMessageW(message);
    return TRUE;
}
