// What the kernel holds for one run: the last error. Its tear-down makes it fresh again.
#pragma once

#include <windows.h>

#include "core/area_state.h"

namespace ppc::kernel {

// The open files are not in it: each is the object of its handle, and leaves the process's list
// of open files (kernel/open_file.h) when the core's tear-down destroys it.
struct RunState {
    DWORD lastError = ERROR_SUCCESS;  // one value, since the program runs on one thread
};

inline void tearDown() {
    renewAreaState<RunState>();
}

}  // namespace ppc::kernel
