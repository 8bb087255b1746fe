// What the shell holds for one run: the windows of its chrome. Its tear-down makes it fresh again;
// the windows themselves go with the window layer's.
#pragma once

#include <windows.h>

#include "core/area_state.h"

namespace ppc::shell {

struct RunState {
    HWND navigationBar = nullptr;
    HWND bottomBar = nullptr;
    HWND inputPanel = nullptr;
};

inline void tearDown() {
    renewAreaState<RunState>();
}

}  // namespace ppc::shell
