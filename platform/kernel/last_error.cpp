// The last error code, which the kernel's state of a run holds.
#include "kernel/run_state.h"

DWORD WINAPI GetLastError() {
    return ppc::areaState<ppc::kernel::RunState>().lastError;
}

void WINAPI SetLastError(DWORD errorCode) {
    ppc::areaState<ppc::kernel::RunState>().lastError = errorCode;
}
