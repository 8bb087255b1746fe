// Running the About box from its template, full screen below the navigation bar.
#include "app/about_box.h"

#include <aygshell.h>

#include "app/game_state.h"
#include "resource.h"
#include "settings/dialog_resource.h"
#include "settings/resource_text.h"

void showAboutBox(HWND owner) {
    // Its result tells nothing that matters.
    runDialogResource(g_hInstance, IDD_ABOUT, owner, AboutDlgProc);
}

BOOL CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: {
            SHINITDLGINFO info{};
            info.dwMask = SHIDIM_FLAGS;
            info.hDlg = dialog;
            info.dwFlags = SHIDIF_DONEBUTTON | SHIDIF_SIPDOWN | SHIDIF_FULLSCREENNOMENUBAR;
            SHInitDialog(&info);
            SetWindowTextW(dialog, ResourceText(g_hInstance, IDS_ABOUT_TITLE));
            return FALSE;
        }
        case WM_COMMAND: {
            // The navigation bar's "ok" sends IDOK.
            const WORD id = LOWORD(wParam);
            if (id != IDOK && id != IDCANCEL) return FALSE;
            EndDialog(dialog, id);
            return TRUE;
        }
        case WM_CLOSE: EndDialog(dialog, IDCANCEL); return TRUE;
        default: return FALSE;
    }
}
