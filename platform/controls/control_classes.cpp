// The list of control classes that the start-up registers before the program runs.
#include "controls/controls.h"

namespace ppc::controls {

void registerControlClasses() {
    registerButtonClass();
    registerStaticClass();
    registerEditClass();
}

}  // namespace ppc::controls
