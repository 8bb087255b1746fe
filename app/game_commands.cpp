// Starting, ending, validating, giving up: every change of the game and its questions.
#include "app/game_commands.h"

#include <new>

#include "app/game_state.h"
#include "app/keyboard_play.h"
#include "app/main_window.h"
#include "model/game_board.h"
#include "model/saved_game.h"
#include "render/color_picker.h"
#include "resource.h"
#include "settings/resource_text.h"
#include "settings/settings_store.h"

namespace {

// A board that memory did not allow to build whole is no game at all.
GameBoard* buildBoard() {
    GameBoard* board = new (std::nothrow)
        GameBoard(static_cast<WORD>(getColorCount()), static_cast<WORD>(getHoleCount()), MAX_ROWS, getNoDuplicates());
    if (board && !board->isBuilt()) {
        delete board;
        board = nullptr;
    }
    return board;
}

// Every answer but No counts as yes.
bool confirmed(HWND window, LPCWSTR question) {
    return MessageBoxW(window, question, APP_NAME, MB_ICONQUESTION | MB_YESNO) != IDNO;
}

// The secret is shown after the announcement has been closed.
void announceEnd(HWND window, LPCWSTR announcement) {
    MessageBoxW(window, announcement, APP_NAME, MB_OK);
    g_gameOver = 1;
    giveUp(window, false);
}

}  // namespace

void startGame(LPCWSTR savedGamePath) {
    g_board = buildBoard();
    if (g_board && savedGamePath && !g_board->load(savedGamePath)) {
        g_board->newGame(static_cast<WORD>(getColorCount()), static_cast<WORD>(getHoleCount()), getNoDuplicates());
    }
    g_gameOver = 0;
    g_keyCursorHole = 0;
    // The palette follows the board: a resumed game keeps its own colour count.
    buildColorMenu();
    if (g_board) g_board->layout(g_boardTop);
}

void endGame(bool updateSaveFile) {
    if (g_colorMenu) DestroyMenu(g_colorMenu);
    g_colorMenu = nullptr;
    if (updateSaveFile && g_board) {
        WCHAR path[MAX_PATH];
        buildSavePath(path);
        // A missing file is no error.
        if (g_gameOver == 1) {
            DeleteFileW(path);
        } else {
            g_board->save(path);
        }
    }
    delete g_board;
    g_board = nullptr;
}

void newGameCommand(HWND window) {
    if (g_board && g_board->currentRow > 0 && g_gameOver == 0 &&
        !confirmed(window, ResourceText(g_hInstance, IDS_NEW_GAME_QUESTION))) {
        return;
    }
    endGame(false);
    startGame(nullptr);
    InvalidateRect(window, nullptr, TRUE);
}

void validateGuess(HWND window) {
    if (g_gameOver == 1 || !g_board) return;
    // Held across the announcement and the reveal, which takes a DC of its own.
    HDC hdc = GetDC(window);
    const WORD scoredRow = g_board->currentRow;
    const bool won = g_board->validateRow(hdc);
    // The keyboard's cursor starts each new row on its first hole.
    if (g_board->currentRow != scoredRow) moveKeyCursor(hdc, scoredRow, 0);
    if (won) {
        announceEnd(window, ResourceText(g_hInstance, IDS_WON));
    } else if (g_board->currentRow == MAX_ROWS) {
        announceEnd(window, ResourceText(g_hInstance, IDS_LOST));
    }
    ReleaseDC(window, hdc);
}

void giveUp(HWND window, bool ask) {
    if (!g_board) return;
    if (ask && g_gameOver == 0 && !confirmed(window, ResourceText(g_hInstance, IDS_GIVE_UP_QUESTION))) return;
    HDC hdc = GetDC(window);
    eraseKeyCursor(hdc);
    g_board->reveal(hdc);
    ReleaseDC(window, hdc);
    g_gameOver = 1;
}
