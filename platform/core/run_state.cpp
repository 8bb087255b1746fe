// The core's state of one run, and its tear-down.
#include "core/run_state.h"

#include "core/handle_table.h"
#include "core/host_file.h"

namespace ppc::core {

RunState& runState() {
    static RunState state;
    return state;
}

void tearDown() {
    // The table itself stays, each slot's generation counting on, so that no handle given out in a
    // later run equals one of this run.
    handles().clear();
    // Kept beside the host files, behind a lock of their own: side threads write files too.
    forgetAsideNamesSaid();
    runState() = RunState{};
}

}  // namespace ppc::core

namespace ppc {

Runtime& runtime() {
    return core::runState().runtime;
}

}  // namespace ppc
