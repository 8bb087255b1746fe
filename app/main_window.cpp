// The main window's messages: creation, painting, the colour picker, taps, keys, commands, the end.
#include "app/main_window.h"

#include "app/about_box.h"
#include "app/game_commands.h"
#include "app/game_state.h"
#include "app/keyboard_play.h"
#include "app/menu_bar.h"
#include "model/saved_game.h"
#include "render/color_picker.h"
#include "render/drawing_objects.h"
#include "render/window_paint.h"
#include "resource.h"
#include "settings/options_dialog.h"

namespace {

constexpr WORD BOARD_TOP = 3;

}  // namespace

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: onCreate(window); return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        case WM_PAINT: onPaint(window); return 0;
        // Nothing is asked or saved here: the exit steps save the game.
        case WM_CLOSE: DestroyWindow(window); return 0;
        case WM_MEASUREITEM: onMeasureItem(wParam, reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); return 0;
        case WM_DRAWITEM: onDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return 0;
        case WM_COMMAND: onCommand(window, LOWORD(wParam)); return 0;
        case WM_LBUTTONDOWN: onLButtonDown(window, LOWORD(lParam), HIWORD(lParam)); return 0;
        case WM_KEYDOWN: onKeyDown(window, wParam); return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

void onCreate(HWND window) {
    createColorBrushes();
    // A menu bar that cannot be made ends the program once the loop runs, but the window is
    // still created and shows its game.
    createMenuBar(window);
    g_boardTop = BOARD_TOP;
    // The keyboard's cursor shows only once a key has been pressed in this window.
    g_keyCursorShown = 0;
    WCHAR savedGamePath[MAX_PATH];
    buildSavePath(savedGamePath);
    startGame(savedGamePath);
}

void onCommand(HWND window, WORD id) {
    switch (id) {
        case IDM_QUIT: PostMessageW(window, WM_CLOSE, 0, 0); break;
        case IDM_ABOUT: showAboutBox(window); break;
        // New settings apply from the next new game.
        case IDM_OPTIONS: showOptionsDialog(window); break;
        case IDM_NEW_GAME: newGameCommand(window); break;
        case IDM_VALIDATE: validateGuess(window); break;
        case IDM_GIVE_UP: giveUp(window, true); break;
        default: break;
    }
}
