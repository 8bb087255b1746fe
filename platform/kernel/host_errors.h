// The device's error code for what the host's file system answered.
#pragma once

#include <windows.h>

namespace ppc::kernel {

// The code for an errno value; `whenUnknown` for one that has no better counterpart.
DWORD errorFromErrno(int hostError, DWORD whenUnknown = ERROR_GEN_FAILURE);

}  // namespace ppc::kernel
