// SHInitDialog: a dialog's "ok" button, its size on the screen, and the input panel it wants down.
#include <aygshell.h>

#include "kernel/failure.h"
#include "kernel/fault_point.h"
#include "shell/chrome.h"
#include "shell/input_panel.h"

namespace {

constexpr DWORD kKnownFlags = SHIDIF_DONEBUTTON | SHIDIF_SIZEDLG | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN |
                              SHIDIF_FULLSCREENNOMENUBAR | SHIDIF_EMPTYMENU;
// Below the navigation bar, over the bottom bar's place too.
constexpr RECT kFullScreenNoMenuBar{0, ppc::display::kWorkAreaTop, ppc::display::kScreenWidth,
                                    ppc::display::kScreenHeight};

BOOL refuse(DWORD error, const char* reason = nullptr, ppc::trace::Site site = {}) {
    ppc::kernel::refuse(error, reason, site);
    return FALSE;
}

void place(HWND dialog, const RECT& area) {
    SetWindowPos(dialog, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

BOOL WINAPI SHInitDialog(PSHINITDLGINFO info) {
    using namespace ppc::shell;
    if (ppc::kernel::failNow("SHInitDialog")) return FALSE;
    if (!info || (info->dwMask & ~static_cast<DWORD>(SHIDIM_FLAGS))) return refuse(ERROR_INVALID_PARAMETER);
    const HWND dialog = info->hDlg;
    if (!IsWindow(dialog)) return refuse(ERROR_INVALID_WINDOW_HANDLE);
    // Only a top-level window is a dialog the shell can place.
    if (static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE)) & WS_CHILD)
        return refuse(ERROR_INVALID_WINDOW_HANDLE, "a child window");
    if (!(info->dwMask & SHIDIM_FLAGS)) return TRUE;
    const DWORD flags = info->dwFlags;
    if (flags & ~kKnownFlags) return refuse(ERROR_INVALID_FLAGS);

    if (flags & SHIDIF_DONEBUTTON) {
        const auto exStyle = static_cast<DWORD>(GetWindowLongW(dialog, GWL_EXSTYLE));
        SetWindowLongW(dialog, GWL_EXSTYLE, static_cast<LONG>(exStyle | static_cast<DWORD>(WS_EX_CAPTIONOKBTN)));
        refreshChrome();
    }
    if ((flags & SHIDIF_SIPDOWN) && !setInputPanel(false)) return refuse(ERROR_NOT_ENOUGH_MEMORY);
    // The widest placement asked for wins; only SHIDIF_SIZEDLG follows the panel afterwards.
    const bool follows = (flags & SHIDIF_SIZEDLG) && !(flags & (SHIDIF_FULLSCREENNOMENUBAR | SHIDIF_SIZEDLGFULLSCREEN));
    if ((flags & (SHIDIF_SIZEDLG | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_FULLSCREENNOMENUBAR)) &&
        !followInputPanel(dialog, follows)) {
        return refuse(ERROR_NOT_ENOUGH_MEMORY);
    }
    if (flags & SHIDIF_FULLSCREENNOMENUBAR) {
        place(dialog, kFullScreenNoMenuBar);
        refreshChrome();
    } else if (flags & SHIDIF_SIZEDLGFULLSCREEN) {
        place(dialog, kWorkArea);
    }
    return TRUE;
}
