// What the controls hold for one run beyond each control's own window state: the buddies the
// up-downs took. Its tear-down makes it fresh again.
#pragma once

#include <utility>
#include <vector>

#include <windows.h>

#include "core/area_state.h"

namespace ppc::controls {

struct RunState {
    // The buddies whose arrow keys an up-down takes, each with the up-down that took them.
    std::vector<std::pair<HWND, HWND>> subclassedBuddies;
};

inline void tearDown() {
    renewAreaState<RunState>();
}

}  // namespace ppc::controls
