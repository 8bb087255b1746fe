// A small program of ours for the screen tests: a painted window, a palette, two kinds of box.
#pragma once

#include <vector>

#include <windows.h>

namespace screen_program {

// Where things are, in the main window's client coordinates (its client (0, 0) is screen (0, 26)).
constexpr int kBlackLeft = 150, kBlackTop = 10;  // a 20 x 20 black square
constexpr int kCellLeft = 4, kCellTop = 4;       // the 20 x 20 cell a picked colour fills
constexpr int kPaletteColumnsEnd = 80;           // a stylus down left of this opens the palette
constexpr int kQuestionColumnsEnd = 160;         // ... then a yes/no box, then an OK box
constexpr COLORREF kBackground = RGB(255, 192, 128);

// Item i of the palette (100 + i, 40 x 20) has this colour.
constexpr COLORREF swatchColour(int i) {
    return RGB(20 * i, 100, 200 - 20 * i);
}

// What the program saw, for the tests to read.
struct Record {
    std::vector<int> palettePicks;  // TrackPopupMenuEx's answers
    std::vector<int> boxAnswers;    // MessageBoxW's answers
    int stylusDowns = 0;            // WM_LBUTTONDOWN reaching the main window
    int closes = 0;                 // WM_CLOSE reaching it
};
Record& record();

// Whether the program prints "down X Y" for each stylus down on its window (it does by default).
void setTapPrinting(bool on);

// The program's WinMain.
int WINAPI screenProgramMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand);

}  // namespace screen_program
