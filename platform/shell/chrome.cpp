// Putting the shell's chrome on the screen at start-up.
#include "shell/chrome.h"

namespace ppc::shell {

bool createChrome() {
    const bool top = createNavigationBar() != nullptr;
    const bool bottom = createBottomBar() != nullptr;
    return top && bottom;
}

}  // namespace ppc::shell
