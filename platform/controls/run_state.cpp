// The controls' state of one run, and its tear-down.
#include "controls/run_state.h"

namespace ppc::controls {

RunState& runState() {
    static RunState state;
    return state;
}

void tearDown() {
    runState() = RunState{};
}

}  // namespace ppc::controls
