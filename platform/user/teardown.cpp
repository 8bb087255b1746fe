// Resetting the window layer between two runs in one process.
#include "user/activation.h"
#include "user/input.h"
#include "user/layer_windows.h"
#include "user/menu_object.h"
#include "user/message_queue.h"
#include "user/modal_loop.h"
#include "user/owner_map.h"
#include "user/painting.h"
#include "user/system_metrics.h"
#include "user/window_class.h"
#include "user/window_creation.h"
#include "user/window_object.h"

namespace ppc::user {

void resetWindowLayer() {
    for (HWND window : allWindows()) releaseWindowDCs(window);
    releaseDesktopDCs();
    clearWindows();
    clearClasses();
    destroyAllMenus();
    releaseSystemBrushes();
    resetMessageQueue();
    resetModalLoops();
    resetActivation();
    resetInput();
    resetCreation();
    resetOwnerMap();
}

}  // namespace ppc::user
