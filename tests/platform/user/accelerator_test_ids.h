// Identifiers of the accelerator tests' table, shared by accelerator_test.rc and the tests.
#pragma once

#define IDR_KEYS 1
#define IDM_CTRL_N 101
#define IDM_CTRL_SHIFT_N 102
#define IDM_F11 103
#define IDM_ENTER 104
#define IDM_SMALL_Q 105
#define IDM_ALT_Q 106
