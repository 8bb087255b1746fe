// What the rest of the layer (the shell, the controls) needs to know of the dialogs.
#pragma once

#include <windows.h>

namespace ppc::user {

// The class of every dialog that DialogBoxIndirectParamW makes from a template without a class of
// its own, as on the device. Its window procedure is DefDlgProcW.
constexpr const WCHAR* kDialogClassName = u"#32770";

// Whether `window` is a dialog of the dialog manager (made from a template, whatever its class).
// Such a dialog is an ordinary top-level window of the layer, owned by its owner's top-level window.
bool isDialog(HWND window);

// Gives `control` the focus as the dialog manager does for Tab and at initialisation: a control
// that answers DLGC_HASSETSEL (an edit) has its whole text selected first.
void setDialogFocus(HWND control);

}  // namespace ppc::user
