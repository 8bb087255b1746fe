// Identifiers of the shell tests' resources and of their program's commands.
#pragma once

#define IDB_TEST_STRIP 111
#define IDS_TEST_MENU 500
#define IDS_TEST_HELP 501

// The program's menu bar and its menu share one identifier.
#define IDR_TEST_BAR 400
// Menu-bar descriptions that the conformance tests load, each wrong or stored in its own way.
#define IDR_RCDATA_BAR 401
#define IDR_SHORT_BAR 402
#define IDR_NO_MENU_BAR 403
#define IDR_BAD_POPUP_BAR 404
#define IDR_NO_CAPTION_BAR 405
#define IDR_BAD_STYLE_BAR 406
#define IDR_TWO_BUTTON_BAR 407
#define IDR_MISSING_BAR 499

// Commands: the drop-down button, its popup's items, a text button, and the image buttons.
#define IDM_TEST_MENU 600
#define IDM_RED 601
#define IDM_GREEN 602
#define IDM_BLUE 603
#define IDM_QUESTION 611
#define IDM_TYPING 612
#define IDM_DIALOG 613
#define IDM_FULL_SCREEN 614
#define IDM_QUIT 615
#define IDM_HELP 620

// Dialogs.
#define IDD_TEST_NUMBER 700
#define IDC_TEST_NUMBER 701
#define IDD_TEST_FULL 710
