// GDI's state of one run, and its tear-down.
#include "gdi/run_state.h"

#include "gdi/layer_gdi.h"

namespace ppc::gdi {

RunState& runState() {
    static RunState state;
    return state;
}

void tearDown() {
    finishFontConfiguration();
    runState() = RunState{};
}

}  // namespace ppc::gdi
