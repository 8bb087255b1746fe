// Running a modal dialog from one of the program's own dialog templates.
#pragma once

#include <windows.h>

// Finds the template `templateId` in `instance` and runs it over `owner`; the dialog's result.
INT_PTR runDialogResource(HINSTANCE instance, WORD templateId, HWND owner, DLGPROC procedure);
