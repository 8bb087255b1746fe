// Identifiers of the program's resources and commands, shared by vornik.rc and the C++ code.
#pragma once

// Board bitmaps: the empty hole, the nine pegs in palette order, the two markers.
#define IDB_EMPTY_HOLE 108
#define IDB_PEG_WHITE 110
#define IDB_PEG_BLACK 113
#define IDB_PEG_YELLOW 114
#define IDB_PEG_RED 117
#define IDB_PEG_PINK 118
#define IDB_PEG_BLUE 119
#define IDB_PEG_GREEN 121
#define IDB_PEG_GREY 122
#define IDB_PEG_ORANGE 123
#define IDB_MARK_WELL_PLACED 124
#define IDB_MARK_MISPLACED 125

// The menu bar's image strip: new game, check the row, give up.
#define IDB_TOOLBAR 111

#define IDI_APP 128

// Dialogs and their controls.
#define IDD_ABOUT 103
#define IDD_OPTIONS 110
#define IDC_COLORS 1000
#define IDC_HOLES 1001
#define IDC_NO_DUPLICATES 1002
#define IDC_COLORS_SPIN 1004
#define IDC_HOLES_SPIN 1005
#define IDC_CREDITS 1044

// The menu bar: its menu and its description share one identifier.
#define IDR_MENUBAR 400
#define IDS_MENU 40006
#define IDM_MENU 40014

// The keys of the main window's commands.
#define IDR_ACCELERATORS 401

// The texts the code shows, from the string table so that each language has its own.
#define IDS_WON 40100
#define IDS_LOST 40101
#define IDS_GIVE_UP_QUESTION 40102
#define IDS_NEW_GAME_QUESTION 40103
#define IDS_COLOR_RANGE 40104
#define IDS_HOLE_RANGE 40105
#define IDS_ERROR_CAPTION 40106
#define IDS_ABOUT_TITLE 40107
#define IDS_INIT_FAILED 40108
#define IDS_ERROR_CODE 40109

// Commands.
#define IDM_QUIT 40016
#define IDM_ABOUT 40017
#define IDM_OPTIONS 40018
#define IDM_NEW_GAME 40019
#define IDM_VALIDATE 40020
#define IDM_GIVE_UP 40021
