// The main window: its procedure, its creation and the dispatch of the menu bar's commands.
#pragma once

#include <windows.h>

// The window class, the window's title and the caption of the game's message boxes.
inline constexpr WCHAR APP_NAME[] = u"Vornik";

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void onCreate(HWND window);
// `id` is the command's identifier alone: a toolbar button and a menu item with the same one act
// alike.
void onCommand(HWND window, WORD id);
