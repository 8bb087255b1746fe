// The state of the current game, shared by the main window, its commands and the drawing.
#pragma once

#include <windows.h>

class GameBoard;

extern HINSTANCE g_hInstance;
// The current game, owned here; null while there is no game.
extern GameBoard* g_board;
// 1 once the current game is won, lost or given up.
extern int g_gameOver;
// The colour picker's popup menu, one per game.
extern HMENU g_colorMenu;
// y of the first guess row in the main window's client area.
extern WORD g_boardTop;
// The keyboard's cursor: the hole of the current row that the keys act on, from 0 at each new row.
extern WORD g_keyCursorHole;
// 1 once a key has been pressed: the cursor's frame shows while a game is on; 0 again after a
// stylus tap.
extern int g_keyCursorShown;
