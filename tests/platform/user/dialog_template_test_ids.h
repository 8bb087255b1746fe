// The resource and control numbers of dialog_template_test.rc: the game's own.
#pragma once

#define IDI_GAME 128
#define IDD_GAME_ABOUT 103
#define IDD_GAME_OPTIONS 110
#define IDC_GAME_COLOURS 1000
#define IDC_GAME_HOLES 1001
#define IDC_GAME_NO_DUPLICATES 1002
#define IDC_GAME_COLOURS_SPIN 1004
#define IDC_GAME_HOLES_SPIN 1005
#define IDC_GAME_CREDITS 1044
