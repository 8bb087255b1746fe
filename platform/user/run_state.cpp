// The window layer's tear-down at the end of a run.
#include "user/run_state.h"

#include "user/menu_object.h"
#include "user/painting.h"
#include "user/system_metrics.h"
#include "user/window_object.h"

namespace ppc::user {

void tearDown() {
    for (HWND window : allWindows()) releaseWindowDCs(window);
    releaseDesktopDCs();
    removeAllWindows();
    destroyAllMenus();
    releaseSystemBrushes();
    renewAreaState<RunState>();
}

}  // namespace ppc::user
