// The window layer's state of one run, and its tear-down.
#include "user/run_state.h"

#include "user/menu_object.h"
#include "user/painting.h"
#include "user/system_metrics.h"
#include "user/window_object.h"

namespace ppc::user {

RunState& runState() {
    static RunState state;
    return state;
}

void tearDown() {
    for (HWND window : allWindows()) releaseWindowDCs(window);
    releaseDesktopDCs();
    removeAllWindows();
    destroyAllMenus();
    releaseSystemBrushes();
    runState() = RunState{};
}

}  // namespace ppc::user
