// The palette and every drawing object of the program, created once and deleted at exit.
#pragma once

#include <windows.h>

constexpr WORD MAX_COLORS = 9;

// The colours a board of `colorCount` colours is played with: never more than the palette holds.
constexpr WORD colorsInPlay(WORD colorCount) {
    return colorCount < MAX_COLORS ? colorCount : MAX_COLORS;
}

// The window's peach background; the board bitmaps stand on it.
constexpr COLORREF BACKGROUND_COLOR = 0x80C0FF;

// Peg colour i is drawn with g_pegBitmaps[i] on the board and g_colorBrushes[i] in the picker.
inline constexpr COLORREF PEG_COLORS[MAX_COLORS] = {
    0xFFFFFF,  // white
    0x000000,  // black
    0x00FFFF,  // yellow
    0x0000FF,  // red
    0xFF80FF,  // pink
    0xA00000,  // blue
    0x009000,  // green
    0x808080,  // grey
    0x5CA0FF,  // orange
};

extern HBRUSH g_backgroundBrush;
extern HPEN g_backgroundPen;
extern HBITMAP g_emptyHoleBitmap;
extern HBITMAP g_pegBitmaps[MAX_COLORS];
extern HBITMAP g_wellPlacedBitmap;
extern HBITMAP g_misplacedBitmap;
extern HBRUSH g_colorBrushes[MAX_COLORS];

// Before the window class is registered: its background brush, and the pen that erases.
void createBackgroundObjects();
// From the program's own resources (g_hInstance).
void loadBoardBitmaps();
// First step of the main window's creation, for the colour picker's items.
void createColorBrushes();
// At exit, after the game has been closed.
void freeDrawingObjects();
void freeBoardBitmaps();
