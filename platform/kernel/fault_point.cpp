// Faults on request, as every call of the layer consults them.
#include "fault_point.h"

#include <windows.h>

#include "core/faults.h"

namespace ppc::kernel {

bool failNow(faults::FaultName callName) {
    DWORD code = 0;
    if (!faults::shouldFail(callName, &code)) return false;
    SetLastError(code);
    return true;
}

}  // namespace ppc::kernel
