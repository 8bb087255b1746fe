// InitCommonControls: the common control classes a program may create from then on.
#include <commctrl.h>

#include "controls/controls.h"

void WINAPI InitCommonControls() {
    // The command bar is made by SHCreateMenuBar, never by class name: the up-down is the one class.
    ppc::controls::registerUpDownClass();
}
