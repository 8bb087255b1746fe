// The list of control classes that the window layer registers on first use.
#include "controls/controls.h"

namespace ppc::controls {

void registerControlClasses() {
    registerButtonClass();
    registerStaticClass();
    registerEditClass();
}

}  // namespace ppc::controls
