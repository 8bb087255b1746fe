// The one Runtime of the process.
#include "runtime.h"

namespace ppc {

Runtime& runtime() {
    static Runtime settings;
    return settings;
}

}  // namespace ppc
