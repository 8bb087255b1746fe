// The hint: the strongest next guess for the game in progress, from its rules and scored rows.
#pragma once

#include <windows.h>

class GameBoard;

// Fills `pegs` (holeCount colours) with a code that could still be the secret, chosen to split
// the codes still possible most evenly by the answers it would get. It reads the board's rules
// and scored rows, never its secret. False when there is no hint: no row left to compose, rules
// beyond the palette, rows that no code fits (a hand-edited saved game), or no memory.
bool suggestCode(const GameBoard& board, WORD* pegs);
