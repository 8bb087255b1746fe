// A small program of ours for the shell's screen tests: a menu bar, image buttons, a box, typing.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

namespace shell_program {

// What the program saw, for the tests to read.
struct Record {
    bool menuBarMade = false;
    int firstImage = -2;             // CommandBar_AddBitmap's answer
    BOOL buttonsAdded = FALSE;       // TB_ADDBUTTONS' answer
    std::vector<int> commands;       // WM_COMMAND identifiers reaching the main window
    std::vector<int> boxAnswers;     // the question box's answers
    std::u16string typed;            // WM_CHAR reaching the typing window
    std::vector<unsigned> keysDown;  // WM_KEYDOWN reaching it
    std::vector<RECT> typingPlaces;  // the typing window's rectangle, when made and after each WM_SETTINGCHANGE
    bool typingEndedByOk = false;
    std::vector<RECT> dialogPlaces;  // a dialog's rectangle after its SHInitDialog
    std::vector<INT_PTR> dialogResults;
    std::vector<UINT> dialogNumbers;  // the number dialog's field when it ended with IDOK
};
Record& record();

int WINAPI shellProgramMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand);

}  // namespace shell_program
