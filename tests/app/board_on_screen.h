// Where the game stands on the screen, and what a snapshot shows there, read with the program's
// own bitmaps.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "core/surface.h"

namespace app_test {

// The main window's client area starts below the navigation bar; the board 3 pixels lower.
constexpr int CLIENT_TOP = 26;
constexpr int BOARD_TOP = CLIENT_TOP + 3;
constexpr int ROW_PITCH = 24;
constexpr int GUESS_ROWS = 10;
constexpr int SEPARATOR_Y = BOARD_TOP + ROW_PITCH * GUESS_ROWS;
constexpr int SECRET_TOP = SEPARATOR_Y + 4;

inline int rowTop(int row) {
    return BOARD_TOP + ROW_PITCH * row;
}
inline int holeLeft(int hole) {
    return 4 + 24 * hole;
}
inline POINT holeCentre(int row, int hole) {
    return POINT{holeLeft(hole) + 10, rowTop(row) + 10};
}

// Each hole of the row at screen y `top`: '0' to '8' for a peg of that colour, '_' for an empty
// hole, '?' for anything else.
std::string pegsAt(const ppc::Surface& shot, int top, int holeCount);
// Each marker cell of the row: '.' free, 'w' a white (misplaced) marker, 'b' a black one, '?'.
std::string markersAt(const ppc::Surface& shot, int top, int holeCount);
// The guess row beside which the current-row marker stands (GUESS_ROWS: beside the separator);
// -1 when there is none, -2 when more than one or a broken line shows.
int rowMarkerAt(const ppc::Surface& shot);
// Where the keyboard cursor's frame stands: "row R hole H" for the one whole 22 x 22 black frame
// around a hole of the first `rows` guess rows, "none" when no frame shows there, "broken" for a
// part of one or several.
std::string keyCursorAt(const ppc::Surface& shot, int holeCount, int rows = GUESS_ROWS);
// The separator's line, and nothing of it beyond the pegs' span.
bool separatorShown(const ppc::Surface& shot, int holeCount);
bool onlyBackground(const ppc::Surface& shot, RECT area);

// The palette whose top-left corner is at `corner` (screen): the palette index of each swatch
// from the top, as long as swatches follow one another.
std::vector<int> swatchesAt(const ppc::Surface& shot, POINT corner);
// Where the palette opened by a tap at `tap` stands, moved up to stay on the screen.
POINT paletteCorner(POINT tap, int colorCount);
POINT swatchCentre(POINT corner, int colour);

std::string pixelHex(const ppc::Surface& shot, int x, int y);
std::uint32_t colourOf(COLORREF colour);
extern const std::uint32_t BACKGROUND;

}  // namespace app_test
