// DefDlgProcW, the dialog class's window procedure: the dialog procedure first, then the default handling.
#include <algorithm>
#include <cstring>

#include "kernel/failure.h"
#include "user/default_push_button.h"
#include "user/dialog_state.h"
#include "user/dialogs.h"
#include "user/window_object.h"

namespace ppc::user {

namespace {

// DWL_MSGRESULT, read and written in place: going through SetWindowLongW would reset the last
// error at every message.
LRESULT messageResult(HWND dialog) {
    const Window* w = findWindow(dialog);
    LONG value = 0;
    if (w && w->extraBytes.size() >= sizeof value)
        std::memcpy(&value, w->extraBytes.data() + DWL_MSGRESULT, sizeof value);
    return value;
}

void clearMessageResult(HWND dialog) {
    Window* w = findWindow(dialog);
    if (w && w->extraBytes.size() >= sizeof(LONG)) std::fill_n(w->extraBytes.begin() + DWL_MSGRESULT, sizeof(LONG), 0);
}

bool isColourMessage(UINT message) {
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// Messages whose answer is the dialog procedure's own return value rather than DWL_MSGRESULT.
bool answersDirectly(UINT message) {
    return message == WM_INITDIALOG || isColourMessage(message);
}

// A BOOL cannot carry one of this host's brush handles whole: an answer that names no live brush
// leaves the colours to the default handling.
bool namesBrush(BOOL answer) {
    return GetObjectType(reinterpret_cast<HGDIOBJ>(static_cast<LONG_PTR>(answer))) == OBJ_BRUSH;
}

LRESULT eraseBackground(HWND dialog, HDC dc) {
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(dialog, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dialog)));
    if (GetObjectType(brush) != OBJ_BRUSH) brush = GetSysColorBrush(COLOR_WINDOW);
    RECT client{};
    GetClientRect(dialog, &client);
    FillRect(dc, &client, brush);
    return 1;
}

// An unhandled close is the dialog's Cancel, unless its Cancel button is disabled.
LRESULT closeAsCancel(HWND dialog) {
    HWND cancel = nullptr;
    if (const Window* w = findWindow(dialog)) {
        for (HWND child : w->children) {
            if (findWindow(child)->id == IDCANCEL) cancel = child;
        }
    }
    if (cancel && !IsWindowEnabled(cancel)) return 0;
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
    return 0;
}

// The dialog's default push button: DM_SETDEFID's, else the template's (dialog_box.cpp notes it).
LRESULT defaultId(const DialogState& state) {
    return state.hasDefaultId ? MAKELONG(state.defaultId, DC_HASDEFID) : 0;
}

// The default's border goes to the named button unless the focus is on another push button,
// which keeps it until the focus leaves the push buttons.
LRESULT setDefaultId(HWND dialog, DialogState& state, WPARAM id) {
    state.defaultId = static_cast<WORD>(id);
    state.hasDefaultId = true;
    showDefaultPushButton(dialog, GetFocus(), state.defaultId);
    return TRUE;
}

// WM_NEXTDLGCTL: the focus to the control named, or to the next or previous tab stop, as Tab
// gives it (an edit's text selected, the default's border following).
LRESULT nextControl(HWND dialog, WPARAM wParam, LPARAM lParam) {
    HWND target = nullptr;
    if (LOWORD(lParam)) {
        target = reinterpret_cast<HWND>(wParam);
        if (!dialogChildHolding(dialog, target)) return 0;
    } else {
        target = GetNextDlgTabItem(dialog, dialogChildHolding(dialog, GetFocus()), wParam != 0);
    }
    if (target) setDialogFocus(target);
    return 0;
}

LRESULT defaultHandling(HWND dialog, DialogState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: return eraseBackground(dialog, reinterpret_cast<HDC>(wParam));
        case WM_CLOSE: return closeAsCancel(dialog);
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                if (HWND focus = GetFocus(); dialogChildHolding(dialog, focus)) state.savedFocus = focus;
            } else {
                restoreDialogFocus(dialog, true);
            }
            return 0;
        case WM_SETFOCUS: restoreDialogFocus(dialog, false); return 0;
        case WM_SETFONT: return 0;
        case WM_GETFONT: return reinterpret_cast<LRESULT>(state.font);
        case DM_GETDEFID: return defaultId(state);
        case DM_SETDEFID: return setDefaultId(dialog, state, wParam);
        case WM_NEXTDLGCTL: return nextControl(dialog, wParam, lParam);
        case WM_INITDIALOG:
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_VSCROLL:
        case WM_HSCROLL: return 0;
        default: return DefWindowProcW(dialog, message, wParam, lParam);
    }
}

}  // namespace

DialogState::~DialogState() {
    if (ownsFont && font) DeleteObject(font);
}

DialogState* dialogState(HWND window) {
    return windowStateAs<DialogState>(window);
}

DialogState* checkedDialog(HWND window, trace::Site site) {
    if (!checkedWindow(window, site)) return nullptr;
    DialogState* state = dialogState(window);
    if (!state) kernel::refuse(ERROR_WINDOW_NOT_DIALOG, nullptr, site);
    return state;
}

bool isDialog(HWND window) {
    return dialogState(window) != nullptr;
}

bool registerDialogClass() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefDlgProcW;
    windowClass.cbWndExtra = kDialogExtraBytes;
    windowClass.lpszClassName = kDialogClassName;
    return registerSystemClass(windowClass);
}

}  // namespace ppc::user

using namespace ppc::user;

LRESULT WINAPI DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!checkedWindow(dialog)) return 0;
    DialogState* state = dialogState(dialog);
    if (!state) return DefWindowProcW(dialog, message, wParam, lParam);
    // The layer's own news, which the procedure never sees.
    if (message == LM_FOCUSMOVED) {
        showDefaultPushButton(dialog, reinterpret_cast<HWND>(wParam), state->hasDefaultId ? state->defaultId : 0);
        return 0;
    }
    const bool passedOnByProcedure = !state->passing.empty() && state->passing.back().message == message &&
                                     state->passing.back().wParam == wParam && state->passing.back().lParam == lParam;
    if (state->procedure && !passedOnByProcedure) {
        const DLGPROC procedure = state->procedure;
        clearMessageResult(dialog);
        state->passing.push_back(DialogState::Passing{message, wParam, lParam});
        const BOOL handled = procedure(dialog, message, wParam, lParam);
        state = dialogState(dialog);
        if (!state) return handled;  // the procedure destroyed its dialog
        state->passing.pop_back();
        if (handled && !(isColourMessage(message) && !namesBrush(handled))) {
            return answersDirectly(message) ? handled : messageResult(dialog);
        }
    }
    return defaultHandling(dialog, *state, message, wParam, lParam);
}
