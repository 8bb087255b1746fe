// CloseHandle for the kinds of object that other areas give out, should they add any.
#pragma once

#include <windows.h>

#include "core/handle_table.h"

namespace ppc::kernel {

// Closes a live handle of the kind it was registered for; sets the last error itself on failure.
using HandleCloser = BOOL (*)(HANDLE object);

// Lets CloseHandle close handles of `kind`; files are closed by the kernel itself.
void setHandleCloser(ObjectKind kind, HandleCloser closer);

}  // namespace ppc::kernel
