// The one instance of each game-state global.
#include "app/game_state.h"

HINSTANCE g_hInstance = nullptr;
GameBoard* g_board = nullptr;
int g_gameOver = 0;
HMENU g_colorMenu = nullptr;
WORD g_boardTop = 0;
WORD g_keyCursorHole = 0;
int g_keyCursorShown = 0;
