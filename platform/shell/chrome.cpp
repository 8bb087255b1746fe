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
    const auto active = reinterpret_cast<WPARAM>(GetActiveWindow());
    for (const HWND bar : {navigationBar(), bottomBar()}) {
        if (bar) SendMessageW(bar, LM_CHROMEUPDATE, active, 0);
    }
}

}  // namespace ppc::shell
