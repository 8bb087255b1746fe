// The shell tests' program, written as a device program: its menu bar, a question box, a typing window.
#include "shell_program.h"

#include <aygshell.h>
#include <commctrl.h>

#include "shell_test_resources.h"
#include "support/test_program.h"

namespace shell_program {

namespace {

// Runs a small windowed program that writes what happens to it into one Record, which the tests
// read after the run. shellProgramMain empties the record, registers two classes, shows the main
// window and loops until the quit message. mainProc makes the menu bar on WM_CREATE and hands
// commands to onCommand, which opens the question box, the typing window or a dialog. This handle
// must be set before the main window exists, because the menu bar and the dialogs load their
// resources through it.
HINSTANCE g_instance = nullptr;

// The panel raised or lowered as a device program does it: read the state, change SIPF_ON, set it.
void showInputPanel(bool show) {
    SIPINFO info{};
    info.cbSize = SIPINFO_DEVICE_SIZE;
    if (SHSipInfo(SPI_GETSIPINFO, 0, &info, 0)) {
        // Only the SIPF_ON bit changes, so the other flags go back as they were read.
        info.fdwFlags = show ? (info.fdwFlags | SIPF_ON) : (info.fdwFlags & ~static_cast<DWORD>(SIPF_ON));
    }
    SHSipInfo(SPI_SETSIPINFO, 0, &info, 0);
}

RECT placeOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

LRESULT CALLBACK typingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // Control characters arrive here too: backspace is kept as \b and enter as \r.
        case WM_CHAR: record().typed.push_back(static_cast<char16_t>(wParam)); return 0;
        case WM_KEYDOWN: record().keysDown.push_back(static_cast<unsigned>(wParam)); return 0;
        case WM_SETTINGCHANGE:
            // The rectangle is read as the message arrives, so the record shows whether the window
            // already fits the panel's new state by then.
            if (wParam == SPI_SETSIPINFO) record().typingPlaces.push_back(placeOf(window));
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                record().typingEndedByOk = true;
                // The panel goes down while the window still exists, so the window hears of the
                // change and adds one last place before it is destroyed.
                showInputPanel(false);
                DestroyWindow(window);
            }
            return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

void openTypingWindow(HWND owner) {
    // The position and size given here do not last: SHIDIF_SIZEDLG below fits the window to the
    // free part of the screen.
    HWND typing = CreateWindowExW(0, u"EssaiSaisie", u"Saisie", WS_POPUP | WS_VISIBLE, 20, 60, 200, 100, owner, nullptr,
                                  g_instance, nullptr);
    SHINITDLGINFO init{SHIDIM_FLAGS, typing, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLG};
    SHInitDialog(&init);
    // Raising the panel makes typingProc note a place, and the line below notes another, so one
    // opening leaves two entries.
    showInputPanel(true);
    record().typingPlaces.push_back(placeOf(typing));
}

BOOL CALLBACK numberDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: {
            // The panel is raised before SHInitDialog, the reverse of openTypingWindow, so the
            // dialog is sized with the panel already up.
            showInputPanel(true);
            SHINITDLGINFO init{SHIDIM_FLAGS, dialog, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLG};
            SHInitDialog(&init);
            SetWindowTextW(dialog, u"Nombre");
            record().dialogPlaces.push_back(placeOf(dialog));
            // TRUE lets the dialog manager give the focus to the first control, so the panel's
            // keys type into the field without a tap on it.
            return TRUE;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                // Read before EndDialog, while the field still exists.
                record().dialogNumbers.push_back(GetDlgItemInt(dialog, IDC_TEST_NUMBER, nullptr, FALSE));
                showInputPanel(false);
                EndDialog(dialog, IDOK);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            return FALSE;
        default: return FALSE;
    }
}

BOOL CALLBACK fullScreenDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: {
            SHINITDLGINFO init{SHIDIM_FLAGS, dialog, SHIDIF_DONEBUTTON | SHIDIF_SIPDOWN | SHIDIF_FULLSCREENNOMENUBAR};
            SHInitDialog(&init);
            SetWindowTextW(dialog, u"Plein écran");
            record().dialogPlaces.push_back(placeOf(dialog));
            return FALSE;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                // The command's identifier becomes the dialog's result, so the record tells ok
                // from cancel.
                EndDialog(dialog, LOWORD(wParam));
                return TRUE;
            }
            return FALSE;
        default: return FALSE;
    }
}

void runDialog(HWND owner, int id, DLGPROC procedure) {
    HRSRC found = FindResourceW(g_instance, MAKEINTRESOURCEW(id), RT_DIALOG);
    const auto* dialogTemplate = static_cast<LPCDLGTEMPLATEW>(LoadResource(g_instance, found));
    // The call is modal: the result is added after the dialog has closed, behind the places and
    // numbers its procedure noted. A dialog that could not be made leaves -1.
    record().dialogResults.push_back(DialogBoxIndirectParamW(g_instance, dialogTemplate, owner, procedure, 0));
}

void createMenuBar(HWND window) {
    SHMENUBARINFO info{};
    info.cbSize = SHMENUBARINFO_DEVICE_SIZE;
    info.hwndParent = window;
    info.nToolBarId = IDR_TEST_BAR;
    info.hInstRes = g_instance;
    record().menuBarMade = SHCreateMenuBar(&info) != FALSE;
    // SHCreateMenuBar has filled in hwndMB, which this call and TB_ADDBUTTONS need. The strip
    // holds three 16 x 16 images, and the buttons below name them 0, 1 and 2, which fits when the
    // answer is 0.
    record().firstImage = CommandBar_AddBitmap(info.hwndMB, g_instance, IDB_TEST_STRIP, 3, 16, 16);
    TBBUTTON buttons[3] = {
        {0, IDM_RED, TBSTATE_ENABLED, TBSTYLE_BUTTON, {0, 0}, 0, 0},
        {1, IDM_GREEN, TBSTATE_ENABLED, TBSTYLE_BUTTON, {0, 0}, 0, 0},
        {2, IDM_BLUE, TBSTATE_ENABLED, TBSTYLE_BUTTON, {0, 0}, 0, 0},
    };
    record().buttonsAdded = static_cast<BOOL>(
        SendMessageW(info.hwndMB, TB_ADDBUTTONS, 3, reinterpret_cast<LPARAM>(buttons)));
}

void onCommand(HWND window, int command) {
    // Noted before the command is carried out, so a command that opens a box stands ahead of
    // whatever arrives while the box is open.
    record().commands.push_back(command);
    switch (command) {
        case IDM_QUESTION:
            record().boxAnswers.push_back(MessageBoxW(window, u"Continuer ?", u"Essai", MB_YESNO | MB_ICONQUESTION));
            break;
        case IDM_TYPING: openTypingWindow(window); break;
        case IDM_DIALOG: runDialog(window, IDD_TEST_NUMBER, numberDialogProc); break;
        case IDM_FULL_SCREEN: runDialog(window, IDD_TEST_FULL, fullScreenDialogProc); break;
        // Sent, not posted: the window is destroyed and the quit message posted before this call
        // returns.
        case IDM_QUIT: SendMessageW(window, WM_CLOSE, 0, 0); break;
        default: break;
    }
}

LRESULT CALLBACK mainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // The window is created even when the bar fails; menuBarMade tells the tests.
        case WM_CREATE: createMenuBar(window); return 0;
        case WM_COMMAND: onCommand(window, LOWORD(wParam)); return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

Record& record() {
    static Record r;
    return r;
}

int WINAPI shellProgramMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
    // Without this, a second run in the same process would add to the first one's lists.
    record() = Record{};
    g_instance = instance;
    InitCommonControls();
    if (!test_program::registerClass(instance, u"EssaiShell", mainProc, GetSysColorBrush(COLOR_WINDOW)) ||
        !test_program::registerClass(instance, u"EssaiSaisie", typingProc, GetSysColorBrush(COLOR_INFOBK))) {
        return 1;
    }
    // The exit code names the stage that failed: 1 for a class, 16 for the main window.
    if (!test_program::showMainWindow(instance, u"EssaiShell", u"Essai", showCommand)) return 16;
    return test_program::runMessageLoop();
}

}  // namespace shell_program
