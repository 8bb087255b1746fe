// Moving the default push button's border with the focus, by WM_GETDLGCODE and BM_SETSTYLE as the dialog manager does.
#include "user/default_push_button.h"

#include <vector>

#include "user/dialog_state.h"
#include "user/window_object.h"

namespace ppc::user {

namespace {

LRESULT dialogCode(HWND control) {
    return SendMessageW(control, WM_GETDLGCODE, 0, 0);
}

bool isPushButton(LRESULT code) {
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

}  // namespace

void showDefaultPushButton(HWND container, HWND focus, int defaultId) {
    const Window* c = findWindow(container);
    if (!c) return;
    const std::vector<HWND> children = c->children;
    const HWND focused = focus ? dialogChildHolding(container, focus) : nullptr;
    HWND wanted = focused && isPushButton(dialogCode(focused)) ? focused : nullptr;
    for (std::size_t i = 0; !wanted && defaultId && i < children.size(); ++i) {
        const Window* child = findWindow(children[i]);
        if (child && child->id == defaultId && isPushButton(dialogCode(children[i]))) wanted = children[i];
    }
    // The border leaves the button that had it before it reaches the new one.
    for (HWND child : children) {
        if (child != wanted && findWindow(child) && (dialogCode(child) & DLGC_DEFPUSHBUTTON)) {
            SendMessageW(child, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        }
    }
    if (wanted && findWindow(wanted) && (dialogCode(wanted) & DLGC_UNDEFPUSHBUTTON)) {
        SendMessageW(wanted, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
}

}  // namespace ppc::user
