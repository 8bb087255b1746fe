// GDI's tear-down at the end of a run.
#include "gdi/run_state.h"

#include "gdi/layer_gdi.h"

namespace ppc::gdi {

void tearDown() {
    finishFontConfiguration();
    renewAreaState<RunState>();
}

}  // namespace ppc::gdi
