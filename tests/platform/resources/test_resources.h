// Identifiers of the test resources, shared by test_resources.rc and the tests.
#pragma once

#define IDD_SAMPLE 100
#define IDC_SAMPLE_TEXT 101
#define IDM_SAMPLE 200
#define IDB_SAMPLE_PALETTE 20
#define IDI_SAMPLE 30
#define IDR_SAMPLE_BAR 400

// The executable's own dialog (executable_resources.rc).
#define IDD_EXECUTABLE 103

#define IDS_ONE 1
#define IDS_SUMMER 3
#define IDS_SEVENTEEN 17
#define IDS_LONG 40006
