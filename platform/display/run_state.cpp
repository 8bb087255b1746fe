// The display's tear-down at the end of a run.
#include "run_state.h"

namespace ppc::display {

void tearDown() {
    close();
    renewAreaState<RunState>();
}

}  // namespace ppc::display
