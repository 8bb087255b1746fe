// The keys of the main window: moving the cursor, choosing colours, checking the row.
#include "app/keyboard_play.h"

#include "app/game_state.h"
#include "app/main_window.h"
#include "model/code_breaker.h"
#include "model/game_board.h"
#include "render/board_drawing.h"
#include "render/drawing_objects.h"
#include "resource.h"

namespace {

constexpr WPARAM HINT_KEY = 'H';

// A game being played, with a row to compose.
bool rowToCompose() {
    return g_board && g_gameOver == 0 && g_board->isBuilt() && g_board->currentRow < g_board->rowCount &&
           g_keyCursorHole < g_board->holeCount;
}

// A row all well placed ends the game, already while its announcement is open.
bool lastRowWon() {
    const WORD row = g_board->currentRow;
    return row > 0 && g_board->rows[row - 1]->wellPlaced == g_board->holeCount;
}

// The next (Up) or previous (Down) colour in play, wrapping; an empty hole takes the first on Up,
// the last on Down.
WORD steppedColor(WORD peg, bool up, WORD colors) {
    if (peg >= colors) return up ? 0 : static_cast<WORD>(colors - 1);
    return static_cast<WORD>(up ? (peg + 1) % colors : (peg + colors - 1) % colors);
}

bool isBoardKey(WPARAM key) {
    switch (key) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_HOME:
        case VK_END:
        case VK_UP:
        case VK_DOWN:
        case VK_RETURN: return true;
        default: return key >= '0' && key <= '9';
    }
}

void moveTo(HWND window, WORD hole) {
    HDC hdc = GetDC(window);
    moveKeyCursor(hdc, g_board->currentRow, hole);
    ReleaseDC(window, hdc);
}

// As a pick in the palette there: the board stores it and draws the row again.
void putColor(HWND window, WORD color) {
    HDC hdc = GetDC(window);
    g_board->setPeg(g_keyCursorHole, color, hdc);
    ReleaseDC(window, hdc);
}

// Every hole takes the hint's colour as a pick in the palette would put it; the frame, shown or
// not, stays as it was. No hint (rows that no code fits) changes nothing.
void putHint(HWND window) {
    WORD pegs[MAX_HOLES];
    if (!suggestCode(*g_board, pegs)) return;
    HDC hdc = GetDC(window);
    for (WORD hole = 0; hole < g_board->holeCount; ++hole) g_board->setPeg(hole, pegs[hole], hdc);
    ReleaseDC(window, hdc);
}

// Without a key pressed yet there is no frame: the stylus's screen stays exactly as it was.
void eraseFrame(HDC hdc, WORD rowIndex) {
    if (!g_keyCursorShown || !g_board) return;
    drawCursorFrame(hdc, *g_board, rowIndex, g_keyCursorHole, false);
}

}  // namespace

void onKeyDown(HWND window, WPARAM key) {
    if (!rowToCompose()) return;
    // H with or without Shift; Ctrl+H is no hint.
    if (key == HINT_KEY) {
        if (GetKeyState(VK_CONTROL) >= 0) putHint(window);
        return;
    }
    if (!isBoardKey(key)) return;
    if (!g_keyCursorShown) {
        g_keyCursorShown = 1;
        HDC hdc = GetDC(window);
        drawKeyCursor(hdc);
        ReleaseDC(window, hdc);
    }
    const WORD hole = g_keyCursorHole;
    const WORD lastHole = static_cast<WORD>(g_board->holeCount - 1);
    const WORD colors = colorsInPlay(g_board->colorCount);
    switch (key) {
        case VK_LEFT:
            if (hole > 0) moveTo(window, static_cast<WORD>(hole - 1));
            return;
        case VK_RIGHT:
            if (hole < lastHole) moveTo(window, static_cast<WORD>(hole + 1));
            return;
        case VK_HOME: moveTo(window, 0); return;
        case VK_END: moveTo(window, lastHole); return;
        case VK_UP:
        case VK_DOWN: {
            const WORD peg = g_board->rows[g_board->currentRow]->pegs[hole];
            if (colors > 0) putColor(window, steppedColor(peg, key == VK_UP, colors));
            return;
        }
        // Exactly the check mark: an incomplete row does nothing.
        case VK_RETURN: onCommand(window, IDM_VALIDATE); return;
        default: break;
    }
    // Digit 1 is the palette's first colour; a digit beyond the game's colours does nothing.
    const WPARAM digit = key - '0';
    if (digit < 1 || digit > colors) return;
    putColor(window, static_cast<WORD>(digit - 1));
    if (hole < lastHole) moveTo(window, static_cast<WORD>(hole + 1));
}

void hideKeyCursor(HWND window) {
    if (!g_keyCursorShown) return;
    if (g_board && IsWindow(window)) {
        HDC hdc = GetDC(window);
        eraseKeyCursor(hdc);
        ReleaseDC(window, hdc);
    }
    g_keyCursorShown = 0;
}

bool keyCursorShows() {
    return g_keyCursorShown && rowToCompose() && !lastRowWon();
}

void drawKeyCursor(HDC hdc) {
    if (!keyCursorShows()) return;
    drawCursorFrame(hdc, *g_board, g_board->currentRow, g_keyCursorHole, true);
}

void eraseKeyCursor(HDC hdc) {
    if (g_board) eraseFrame(hdc, g_board->currentRow);
}

void moveKeyCursor(HDC hdc, WORD fromRow, WORD hole) {
    eraseFrame(hdc, fromRow);
    g_keyCursorHole = hole;
    drawKeyCursor(hdc);
}
