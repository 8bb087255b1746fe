// Answering a refused call: its error code becomes the last error, its failure value is returned,
// and the trace channel says why when VORNIK_TRACE covers the area that refused.
#pragma once

#include <windows.h>

#include "core/handle_table.h"
#include "core/trace.h"

namespace ppc::kernel {

// Sets `code` as the last error; traced with `reason`, or the code's own system text when there
// is none. Out of line, so that each of the many call sites is one call.
void refuse(DWORD code, const char* reason = nullptr, trace::Site site = {});

// The same for a handle that designates no object of `kind`: the trace says what the handle table
// makes of it.
void refuseHandle(DWORD code, const void* handle, ObjectKind kind, trace::Site site = {});

template <class T>
T failWith(DWORD code, T answer, const char* reason = nullptr, trace::Site site = {}) {
    refuse(code, reason, site);
    return answer;
}

// For the calls that answer their error code instead of setting it (the registry's): traced only.
LONG refusal(LONG code, const char* reason = nullptr, trace::Site site = {});
LONG handleRefusal(LONG code, const void* handle, ObjectKind kind, trace::Site site = {});

}  // namespace ppc::kernel
