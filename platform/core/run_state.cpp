// The core's tear-down at the end of a run, and the run's settings it holds.
#include "core/run_state.h"

#include "core/handle_table.h"
#include "core/host_file.h"
#include "core/trace.h"

namespace ppc::core {

void tearDown() {
    // The table itself stays, each slot's generation counting on, so that no handle given out in a
    // later run equals one of this run.
    handles().clear();
    // Kept beside the host files, behind a lock of their own: side threads write files too.
    forgetAsideNamesSaid();
    // The trace's switch is a word of its own, outside the state, so that a refusal tests only it.
    trace::enable(0);
    renewAreaState<RunState>();
}

}  // namespace ppc::core

namespace ppc {

Runtime& runtime() {
    return areaState<core::RunState>().runtime;
}

}  // namespace ppc
