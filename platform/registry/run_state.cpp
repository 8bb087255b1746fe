// The registry's state of one run, and its tear-down.
#include "registry/run_state.h"

namespace ppc::registry {

RunState& runState() {
    static RunState state;
    return state;
}

void tearDown() {
    runState() = RunState{};
}

}  // namespace ppc::registry
