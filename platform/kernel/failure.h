// Answering a failed call: the error code becomes the last error and the call's failure value is returned.
#pragma once

#include <windows.h>

namespace ppc::kernel {

template <class T>
T failWith(DWORD code, T answer) {
    SetLastError(code);
    return answer;
}

}  // namespace ppc::kernel
