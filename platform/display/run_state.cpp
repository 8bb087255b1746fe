// The display's state of one run, and its tear-down.
#include "run_state.h"

namespace ppc::display {

RunState& runState() {
    static RunState state;
    return state;
}

void tearDown() {
    close();
    runState() = RunState{};
}

}  // namespace ppc::display
