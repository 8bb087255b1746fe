// The Options dialog's procedure, its checks of the two counts, and the soft input panel.
#include "settings/options_dialog.h"

#include <aygshell.h>
#include <commctrl.h>

// The module instance the template and the messages come from is the game's global, as WinMain
// stores it: the one thing of app/ that the settings use.
#include "app/game_state.h"
#include "resource.h"
#include "settings/count_ranges.h"
#include "settings/dialog_resource.h"
#include "settings/resource_text.h"
#include "settings/settings_store.h"

namespace {

void initialiseDialog(HWND dialog) {
    showInputPanel(TRUE);
    SHINITDLGINFO info{};
    info.dwMask = SHIDIM_FLAGS;
    info.hDlg = dialog;
    // Sized so that the input panel does not cover it.
    info.dwFlags = SHIDIF_DONEBUTTON | SHIDIF_SIZEDLG;
    SHInitDialog(&info);
    SetWindowTextW(dialog, u"Options");
    SetDlgItemInt(dialog, IDC_COLORS, g_colorCount, FALSE);
    SetDlgItemInt(dialog, IDC_HOLES, g_holeCount, FALSE);
    // The upper limit in the low word, the lower in the high word.
    SendDlgItemMessageW(dialog, IDC_COLORS_SPIN, UDM_SETRANGE, 0,
                        MAKELPARAM(COLOR_COUNT_RANGE.highest, COLOR_COUNT_RANGE.lowest));
    SendDlgItemMessageW(dialog, IDC_HOLES_SPIN, UDM_SETRANGE, 0,
                        MAKELPARAM(HOLE_COUNT_RANGE.highest, HOLE_COUNT_RANGE.lowest));
    SendDlgItemMessageW(dialog, IDC_NO_DUPLICATES, BM_SETCHECK, g_noDuplicates ? BST_CHECKED : BST_UNCHECKED, 0);
}

void refuse(HWND dialog, LPCWSTR why) {
    MessageBoxW(dialog, why, ResourceText(g_hInstance, IDS_ERROR_CAPTION), MB_ICONERROR);
}

// Fields are checked in order and each stored once it passes: a good colour count stays stored
// even when the hole count is then refused.
void confirm(HWND dialog) {
    // A text that is no number reads as 0, which no range admits.
    const UINT colors = GetDlgItemInt(dialog, IDC_COLORS, nullptr, FALSE);
    if (!COLOR_COUNT_RANGE.holds(colors)) {
        refuse(dialog, ResourceText(g_hInstance, IDS_COLOR_RANGE));
        return;
    }
    g_colorCount = static_cast<WORD>(colors);
    const UINT holes = GetDlgItemInt(dialog, IDC_HOLES, nullptr, FALSE);
    if (!HOLE_COUNT_RANGE.holds(holes)) {
        refuse(dialog, ResourceText(g_hInstance, IDS_HOLE_RANGE));
        return;
    }
    g_holeCount = static_cast<WORD>(holes);
    g_noDuplicates = SendDlgItemMessageW(dialog, IDC_NO_DUPLICATES, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    showInputPanel(FALSE);
    EndDialog(dialog, IDOK);
}

}  // namespace

void showOptionsDialog(HWND owner) {
    // OK or Cancel, the caller does nothing afterwards: the settings are in place already.
    runDialogResource(g_hInstance, IDD_OPTIONS, owner, OptionsDlgProc);
}

BOOL CALLBACK OptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            initialiseDialog(dialog);
            // The focus goes to the first control that takes it: the colours field.
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                // From the navigation bar's "ok".
                case IDOK: confirm(dialog); return TRUE;
                // From the platform's dialog handling: the template has no button for it.
                case IDCANCEL:
                    showInputPanel(FALSE);
                    EndDialog(dialog, IDCANCEL);
                    return TRUE;
                default: return FALSE;
            }
        // Leaves the input panel as it is.
        case WM_CLOSE: EndDialog(dialog, IDCANCEL); return TRUE;
        default: return FALSE;
    }
}

BOOL showInputPanel(BOOL show) {
    SIPINFO info{};
    info.cbSize = SIPINFO_DEVICE_SIZE;
    if (SHSipInfo(SPI_GETSIPINFO, 0, &info, 0)) {
        if (show) {
            info.fdwFlags |= SIPF_ON;
        } else {
            info.fdwFlags &= ~static_cast<DWORD>(SIPF_ON);
        }
    } else {
        // What a failed request may have left is not sent back: the panel is asked to be off.
        info = SIPINFO{};
        info.cbSize = SIPINFO_DEVICE_SIZE;
    }
    return SHSipInfo(SPI_SETSIPINFO, 0, &info, 0);
}
