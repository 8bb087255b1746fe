// A small program of ours for the dialog tests: a main window that opens a settings dialog when tapped.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

namespace dialog_program {

// The main window's background, so that the dialog stands out from it.
constexpr COLORREF kBackground = RGB(255, 192, 128);
// The limits the dialog sets on its two up-down controls.
constexpr int kColoursLow = 6, kColoursHigh = 9, kHolesLow = 3, kHolesHigh = 5;

// What the dialog saw when it was confirmed or cancelled, one entry per ending.
struct Ending {
    INT_PTR result = 0;
    UINT colours = 0;
    BOOL coloursRead = FALSE;
    UINT holes = 0;
    BOOL holesRead = FALSE;
    LRESULT repeats = 0;
};

struct Record {
    std::vector<Ending> endings;
    std::vector<int> refusals;  // MessageBoxW's answers to a confirmation with a bad colour count
    HWND dialog = nullptr;      // the last dialog opened
    int cancels = 0;            // WM_COMMAND IDCANCEL reaching the dialog procedure
};
Record& record();

// The program's WinMain: a tap on the main window opens the settings dialog (IDD_SETTINGS); it
// starts with 7 colours and 4 holes; its OK refuses a colour count that does not read as 6 to 9.
int WINAPI dialogProgramMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand);

}  // namespace dialog_program
