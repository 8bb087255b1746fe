// The dialog item calls: finding a control by its id, its text and number, messages to it, dialog units.
#include <string>

#include "kernel/failure.h"
#include "user/dialog_numbers.h"
#include "user/dialog_state.h"
#include "user/window_object.h"

namespace ppc::user {

namespace {

// Template ids are 16-bit: IDC_STATIC (-1) is stored as 0xFFFF, and is found by either value.
bool sameId(LONG stored, int wanted) {
    return stored == wanted || (stored >= 0 && stored <= 0xFFFF && stored == (wanted & 0xFFFF));
}

std::u16string textOf(HWND control) {
    std::u16string text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, u'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

}  // namespace ppc::user

using namespace ppc::user;

HWND WINAPI GetDlgItem(HWND dialog, int id) {
    const Window* d = checkedWindow(dialog);
    if (!d) return nullptr;
    for (HWND child : d->children) {
        if (sameId(findWindow(child)->id, id)) return child;
    }
    ppc::kernel::refuse(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

int WINAPI GetDlgCtrlID(HWND window) {
    const Window* w = checkedWindow(window);
    return w ? static_cast<int>(w->id) : 0;
}

BOOL WINAPI SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
    HWND control = GetDlgItem(dialog, id);
    return control ? SetWindowTextW(control, text) : FALSE;
}

UINT WINAPI GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int maxCount) {
    if (!text || maxCount <= 0) {
        ppc::kernel::refuse(ERROR_INVALID_PARAMETER, "no buffer");
        return 0;
    }
    text[0] = 0;
    HWND control = GetDlgItem(dialog, id);
    return control ? static_cast<UINT>(GetWindowTextW(control, text, maxCount)) : 0;
}

BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    const long long number = isSigned ? static_cast<long long>(static_cast<int>(value)) : static_cast<long long>(value);
    return SetDlgItemTextW(dialog, id, wholeNumberText(number).c_str());
}

UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    if (translated) *translated = FALSE;
    HWND control = GetDlgItem(dialog, id);
    if (!control) return 0;
    long long value = 0;
    if (!readWholeNumber(textOf(control), isSigned != FALSE, &value)) {
        ppc::kernel::refuse(ERROR_INVALID_DATA, "the text is no whole number");
        return 0;
    }
    if (translated) *translated = TRUE;
    return static_cast<UINT>(value);
}

LRESULT WINAPI SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = GetDlgItem(dialog, id);
    return control ? SendMessageW(control, message, wParam, lParam) : 0;
}

BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect) {
    const DialogState* state = checkedDialog(dialog);
    if (!state) return FALSE;
    if (!rect) {
        ppc::kernel::refuse(ERROR_INVALID_PARAMETER, "no RECT");
        return FALSE;
    }
    rect->left = MulDiv(rect->left, state->baseWidth, 4);
    rect->right = MulDiv(rect->right, state->baseWidth, 4);
    rect->top = MulDiv(rect->top, state->baseHeight, 8);
    rect->bottom = MulDiv(rect->bottom, state->baseHeight, 8);
    return TRUE;
}
