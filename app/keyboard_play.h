// Playing with the keys, as with the device's navigation pad: the cursor over the current row.
#pragma once

#include <windows.h>

// WM_KEYDOWN of the main window: the arrows, Home and End move the cursor or change its colour,
// a digit puts that colour, Enter is the check mark. The first of these keys shows the cursor.
// H fills the row with the hint, leaving the cursor as it was.
void onKeyDown(HWND window, WPARAM key);
// A stylus tap: the cursor's frame goes until the next key.
void hideKeyCursor(HWND window);

// Whether the frame is on the screen now: shown, and a game still being played.
bool keyCursorShows();
// The frame drawn, when it shows, at the cursor's hole; the paint handler's too.
void drawKeyCursor(HDC hdc);
// The frame erased where it stands, as the game ends.
void eraseKeyCursor(HDC hdc);
// The cursor moved to `hole` of the current row, its frame erased from row `fromRow`, where it
// stood.
void moveKeyCursor(HDC hdc, WORD fromRow, WORD hole);
