// Dialog templates are run from memory: a loaded resource is its data on the device.
#include "settings/dialog_resource.h"

INT_PTR runDialogResource(WORD templateId, HWND owner, DLGPROC procedure) {
    // The module the program runs from: the very instance WinMain is given (g_hInstance), asked of
    // the platform so that the settings need nothing of app/.
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // Neither the lookup nor the run is checked: a missing template shows nothing.
    HRSRC resource = FindResourceW(instance, MAKEINTRESOURCEW(templateId), RT_DIALOG);
    HGLOBAL dialogTemplate = LoadResource(instance, resource);
    return DialogBoxIndirectParamW(instance, reinterpret_cast<LPCDLGTEMPLATEW>(dialogTemplate), owner, procedure, 0);
}
