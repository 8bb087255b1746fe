// The resource and control numbers of the dialog tests' program, shared by its .rc and its code.
#pragma once

#define IDD_SETTINGS 120
#define IDD_EXTENDED 121
#define IDC_COLOURS 1000
#define IDC_HOLES 1001
#define IDC_REPEATS 1002
#define IDC_COLOURS_SPIN 1004
#define IDC_HOLES_SPIN 1005
#define IDC_NOTE 1006
