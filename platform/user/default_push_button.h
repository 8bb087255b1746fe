// The default push button of a dialog or a message box, which follows the focus among its push buttons.
#pragma once

#include <windows.h>

namespace ppc::user {

// Draws as default (BS_DEFPUSHBUTTON) the push button among `container`'s children that holds the
// focus, or, when the focus is on none of them, the one whose id is `defaultId` (0: none); every
// other push button goes back to BS_PUSHBUTTON. Enter then presses the button drawn as default.
void showDefaultPushButton(HWND container, HWND focus, int defaultId);

}  // namespace ppc::user
