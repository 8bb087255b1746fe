// Faults on request, as every call of the layer consults them.
#include "fault_point.h"

#include <windows.h>

#include "core/faults.h"

namespace ppc::kernel {

bool failNow(faults::FaultName callName, trace::Site site) {
    DWORD code = 0;
    if (!faults::shouldFail(callName, &code)) return false;
    SetLastError(code);
    // Named as VORNIK_FAIL names it (a fault name is a literal, so its view ends in a zero).
    if (trace::anyOn()) trace::say(trace::Site{callName.view().data(), site.file}, "made to fail by VORNIK_FAIL", code);
    return true;
}

}  // namespace ppc::kernel
