// Putting the shell's chrome on the screen at start-up, and telling it what changed.
#include "shell/chrome.h"

#include "shell/input_panel.h"

namespace ppc::shell {

bool createChrome() {
    const bool top = createNavigationBar() != nullptr;
    const bool bottom = createBottomBar() != nullptr;
    const bool panel = createInputPanel() != nullptr;
    return top && bottom && panel;
}

void refreshChrome() {
    if (const HWND bar = navigationBar()) {
        SendMessageW(bar, LM_CHROMEUPDATE, reinterpret_cast<WPARAM>(GetActiveWindow()), 0);
    }
}

}  // namespace ppc::shell
