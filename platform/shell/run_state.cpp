// The shell's state of one run, and its tear-down.
#include "shell/run_state.h"

namespace ppc::shell {

RunState& runState() {
    static RunState state;
    return state;
}

void tearDown() {
    runState() = RunState{};
}

}  // namespace ppc::shell
