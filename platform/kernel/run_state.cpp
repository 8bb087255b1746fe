// The kernel's state of one run, and its tear-down.
#include "kernel/run_state.h"

namespace ppc::kernel {

RunState& runState() {
    static RunState state;
    return state;
}

void tearDown() {
    runState() = RunState{};
}

}  // namespace ppc::kernel
