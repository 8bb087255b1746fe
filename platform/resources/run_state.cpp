// The resources' state of one run, and its tear-down.
#include "resources/run_state.h"

namespace ppc::resources {

RunState& runState() {
    static RunState state;
    return state;
}

void tearDown() {
    runState() = RunState{};
}

}  // namespace ppc::resources
