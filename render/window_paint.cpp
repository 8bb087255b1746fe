// The main window's WM_PAINT: the default erase has laid the background, the board goes on it.
#include "render/window_paint.h"

#include "app/game_state.h"
#include "app/keyboard_play.h"
#include "model/game_board.h"

void onPaint(HWND window) {
    PAINTSTRUCT paint{};
    HDC hdc = BeginPaint(window, &paint);
    if (g_board) g_board->paint(hdc);
    // Drawn from the cursor's state, so that a repaint shows it where it is.
    drawKeyCursor(hdc);
    EndPaint(window, &paint);
}
