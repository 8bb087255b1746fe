// The error box: FormatMessageW's text for a code, "Err : 0x" and the code when there is none.
#include "app/error_box.h"

#include "app/game_state.h"
#include "resource.h"
#include "settings/resource_text.h"

namespace {

constexpr DWORD MESSAGE_CAPACITY = 256;

}  // namespace

void showErrorBox(DWORD code, LPCWSTR caption, HWND owner) {
    // Zeroed so that a failed formatting never leaves the box an unterminated text.
    WCHAR text[MESSAGE_CAPACITY] = {};
    // A text too long for the buffer is refused whole, and the code is shown instead.
    if (FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, code, 0, text, MESSAGE_CAPACITY, nullptr) == 0) {
        wsprintfW(text, ResourceText(g_hInstance, IDS_ERROR_CODE), code);
    }
    MessageBoxW(owner, text, caption, MB_ICONERROR);
}
