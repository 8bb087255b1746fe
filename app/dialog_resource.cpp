// Dialog templates are run from memory: a loaded resource is its data on the device.
#include "app/dialog_resource.h"

#include "app/game_state.h"

INT_PTR runDialogResource(WORD templateId, HWND owner, DLGPROC procedure) {
    // Neither the lookup nor the run is checked: a missing template shows nothing.
    HRSRC resource = FindResourceW(g_hInstance, MAKEINTRESOURCEW(templateId), RT_DIALOG);
    HGLOBAL dialogTemplate = LoadResource(g_hInstance, resource);
    return DialogBoxIndirectParamW(g_hInstance, reinterpret_cast<LPCDLGTEMPLATEW>(dialogTemplate), owner, procedure, 0);
}
