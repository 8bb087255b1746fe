// The game's flow: starting and ending a game, and the new-game, validate and give-up commands.
#pragma once

#include <windows.h>

// Null for a new game from the settings; otherwise the saved game to resume, with a new game
// when it cannot be read. When no board can be had there is no game: g_board stays null.
void startGame(LPCWSTR savedGamePath);
// True saves an unfinished game or deletes the file of a finished one; a missing game leaves the
// file as it was.
void endGame(bool updateSaveFile);
// Asks first only when rows have been scored in a game still being played.
void newGameCommand(HWND window);
void validateGuess(HWND window);
// `ask` false ends a won or lost game: the secret is shown without a question.
void giveUp(HWND window, bool ask);
