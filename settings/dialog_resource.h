// Running a modal dialog from one of the program's own dialog templates.
#pragma once

#include <windows.h>

// Finds the template `templateId` in the program's own module and runs it over `owner`; the dialog's result.
INT_PTR runDialogResource(WORD templateId, HWND owner, DLGPROC procedure);
