// The state of a dialog window, shared by the dialog manager's files.
#pragma once

#include <vector>

#include <windows.h>

#include "core/trace.h"
#include "user/layer_windows.h"

namespace ppc::user {

// DWL_MSGRESULT, DWL_DLGPROC and DWL_USER live in the dialog's extra bytes, as on the device.
constexpr int kDialogExtraBytes = DWL_USER + static_cast<int>(sizeof(LONG));

struct DialogState : WindowState {
    ~DialogState() override;

    DLGPROC procedure = nullptr;
    HFONT font = nullptr;  // the template's, given to every control
    bool ownsFont = false;
    int baseWidth = 0;  // the dialog base units of that font, in pixels
    int baseHeight = 0;
    HWND savedFocus = nullptr;  // where the focus goes back when the dialog is active again
    WORD defaultId = 0;         // the default push button's id: DM_SETDEFID's, else the template's
    bool hasDefaultId = false;
    bool ended = false;  // EndDialog was called: the modal loop ends after the current message
    INT_PTR result = 0;
    ModalLoop* loop = nullptr;

    // The messages being handed to the procedure now, innermost last: a procedure that passes
    // one of them on to DefDlgProcW itself gets the default handling, not the message again.
    struct Passing {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Passing> passing;
};

// The dialog state of a window, or null (no error) for a window that is not a dialog.
DialogState* dialogState(HWND window);
// The same, setting ERROR_INVALID_WINDOW_HANDLE or ERROR_WINDOW_NOT_DIALOG when there is none.
DialogState* checkedDialog(HWND window, trace::Site site = {});

// The direct child of `dialog` that holds `window` (itself, or one of its ancestors), or null.
HWND dialogChildHolding(HWND dialog, HWND window);

// The dialog is active again, or asked for the focus: the focus goes back to the control that had
// it, else to the first control that takes it. With `orItself`, the dialog keeps it when none does.
void restoreDialogFocus(HWND dialog, bool orItself);

// Registers the dialog class on first use.
bool registerDialogClass();

}  // namespace ppc::user
