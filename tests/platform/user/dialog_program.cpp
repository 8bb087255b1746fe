// The dialog tests' program, written as a device program: its window, its dialog and their procedures.
#include "dialog_program.h"

#include <commctrl.h>

#include "dialog_program_ids.h"
#include "support/test_program.h"

namespace dialog_program {

namespace {

// Set on entry to `dialogProgramMain` and used by `openSettings`, which is reached from a window
// procedure that is not handed the instance.
HINSTANCE g_instance = nullptr;

// Reads the controls as they stand, so it must be called while the dialog still has them, before
// `EndDialog`. A text that is no number gives 0 with its read flag FALSE, which keeps it apart
// from a typed 0.
Ending endingOf(HWND dialog, INT_PTR result) {
    Ending ending;
    ending.result = result;
    ending.colours = GetDlgItemInt(dialog, IDC_COLOURS, &ending.coloursRead, FALSE);
    ending.holes = GetDlgItemInt(dialog, IDC_HOLES, &ending.holesRead, FALSE);
    ending.repeats = SendDlgItemMessageW(dialog, IDC_REPEATS, BM_GETCHECK, 0, 0);
    return ending;
}

// Runs in WM_INITDIALOG, when the controls exist but the dialog is not yet shown, so these values
// are the first ones seen.
void initialise(HWND dialog) {
    record().dialog = dialog;
    SetWindowTextW(dialog, u"Réglages");
    SetDlgItemInt(dialog, IDC_COLOURS, 7, FALSE);
    SetDlgItemInt(dialog, IDC_HOLES, 4, FALSE);
    // UDM_SETRANGE takes the upper limit in the low word and the lower one in the high word, hence
    // the high value as the first argument.
    SendDlgItemMessageW(dialog, IDC_COLOURS_SPIN, UDM_SETRANGE, 0, MAKELPARAM(kColoursHigh, kColoursLow));
    SendDlgItemMessageW(dialog, IDC_HOLES_SPIN, UDM_SETRANGE, 0, MAKELPARAM(kHolesHigh, kHolesLow));
    SendDlgItemMessageW(dialog, IDC_REPEATS, BM_SETCHECK, BST_UNCHECKED, 0);
}

// No read flag is asked for: an empty or unreadable field reads as 0, which falls outside the 6 to
// 9 the message names and is refused like any other wrong number.
void confirm(HWND dialog) {
    const UINT colours = GetDlgItemInt(dialog, IDC_COLOURS, nullptr, FALSE);
    if (colours < static_cast<UINT>(kColoursLow) || colours > static_cast<UINT>(kColoursHigh)) {
        // The box blocks until it is answered, and its answer is stored as the refusal. Returning
        // without `EndDialog` leaves the dialog open for another try.
        record().refusals.push_back(MessageBoxW(dialog, u"Nombre de couleurs entre 6 et 9", u"Erreur", MB_ICONERROR));
        return;
    }
    // The ending is recorded first, while the fields can still be read.
    record().endings.push_back(endingOf(dialog, IDOK));
    EndDialog(dialog, IDOK);
}

BOOL CALLBACK settingsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        // TRUE lets the dialog manager choose the control that gets the focus.
        case WM_INITDIALOG: initialise(dialog); return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK: confirm(dialog); return TRUE;
                case IDCANCEL:
                    ++record().cancels;
                    record().endings.push_back(endingOf(dialog, IDCANCEL));
                    EndDialog(dialog, IDCANCEL);
                    return TRUE;
                default: return FALSE;
            }
        default: return FALSE;
    }
}

// Modal: the call returns to the owner's mouse handler after the dialog has ended. The outcome is
// taken from `record()`, so the return value is not used.
void openSettings(HWND owner) {
    HRSRC resource = FindResourceW(g_instance, MAKEINTRESOURCEW(IDD_SETTINGS), RT_DIALOG);
    HGLOBAL dialogTemplate = LoadResource(g_instance, resource);
    DialogBoxIndirectParamW(g_instance, reinterpret_cast<LPCDLGTEMPLATEW>(dialogTemplate), owner, settingsProc, 0);
}

LRESULT CALLBACK mainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN: openSettings(window); return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

// A static inside the function is built on first use and outlives the program's main, so the tests
// can read it after the program has ended.
Record& record() {
    static Record r;
    return r;
}

int WINAPI dialogProgramMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
    // Starts from an empty record, so a second run in the same process does not add to the endings
    // and refusals of the first.
    record() = Record{};
    g_instance = instance;
    InitCommonControls();
    HBRUSH background = CreateSolidBrush(kBackground);
    if (!test_program::registerClass(instance, u"EssaiDialogue", mainProc, background)) return 1;
    // The exit code tells the failed step apart: 1 for the class, 16 for the window. Otherwise it
    // is whatever the message loop returns after WM_DESTROY has posted the quit.
    if (!test_program::showMainWindow(instance, u"EssaiDialogue", u"Essai", showCommand)) return 16;
    const int exitCode = test_program::runMessageLoop();
    DeleteObject(background);
    return exitCode;
}

}  // namespace dialog_program
