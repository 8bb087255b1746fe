// What the board draws beside its own rows and markers: the keyboard cursor's focus frame.
#pragma once

#include <windows.h>

class GameBoard;

// The 22 x 22 frame around hole `hole` of guess row `rowIndex`, black when `visible`, else erased
// in the background colour. Nothing for a row or hole the board does not have.
void drawCursorFrame(HDC hdc, const GameBoard& board, WORD rowIndex, WORD hole, bool visible);
