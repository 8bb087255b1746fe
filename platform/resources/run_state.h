// What the resources hold for one run: the main module and what the modules and the system share
// from one call to the next. Its tear-down makes it fresh again: the next run makes its own.
#pragma once

#include <array>
#include <set>

#include <windows.h>

#include "core/area_state.h"

namespace ppc::resources {

struct RunState {
    HINSTANCE mainModule = nullptr;
    // Icons that DestroyIcon leaves alone: they live as long as what they came from.
    std::set<HICON> sharedIcons;
    std::array<HICON, 4> systemIcons{};  // IDI_HAND, then QUESTION, EXCLAMATION, ASTERISK
    HCURSOR cursor = nullptr;            // the one cursor of the device
};

inline void tearDown() {
    renewAreaState<RunState>();
}

}  // namespace ppc::resources
