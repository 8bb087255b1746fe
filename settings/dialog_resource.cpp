// Dialog templates are run from memory: a loaded resource is its data on the device.
#include "settings/dialog_resource.h"

INT_PTR runDialogResource(HINSTANCE instance, WORD templateId, HWND owner, DLGPROC procedure) {
    // Neither the lookup nor the run is checked: a missing template shows nothing.
    HRSRC resource = FindResourceW(instance, MAKEINTRESOURCEW(templateId), RT_DIALOG);
    HGLOBAL dialogTemplate = LoadResource(instance, resource);
    return DialogBoxIndirectParamW(instance, reinterpret_cast<LPCDLGTEMPLATEW>(dialogTemplate), owner, procedure, 0);
}
