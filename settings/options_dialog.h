// The Options dialog: the colour count, the hole count and the duplicate rule, typed or stepped.
#pragma once

#include <windows.h>

// Modal over `owner`; what it stores applies from the next new game.
void showOptionsDialog(HWND owner);
BOOL CALLBACK OptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Raises (TRUE) or lowers (FALSE) the soft input panel; the platform's answer to the request.
BOOL showInputPanel(BOOL show);
