// Answering a refused call: its error code becomes the last error, its failure value is returned,
// and the trace channel says why when VORNIK_TRACE covers the area that refused.
#pragma once

#include <windows.h>

#include "core/handle_table.h"
#include "core/trace.h"

namespace ppc::kernel {

// The trace line of a refusal: `reason`, or the code's own system text when there is none.
void traceRefusal(const trace::Site& site, DWORD code, const char* reason);
// The trace line of a handle that designates no object of `kind`: why, as the handle table sees it.
void traceHandleRefusal(const trace::Site& site, DWORD code, const void* handle, ObjectKind kind);

inline void refuse(DWORD code, const char* reason = nullptr, trace::Site site = {}) {
    SetLastError(code);
    if (trace::anyOn()) traceRefusal(site, code, reason);
}

inline void refuseHandle(DWORD code, const void* handle, ObjectKind kind, trace::Site site = {}) {
    SetLastError(code);
    if (trace::anyOn()) traceHandleRefusal(site, code, handle, kind);
}

template <class T>
T failWith(DWORD code, T answer, const char* reason = nullptr, trace::Site site = {}) {
    refuse(code, reason, site);
    return answer;
}

// For the calls that answer their error code instead of setting it (the registry's): traced only.
inline LONG refusal(LONG code, const char* reason = nullptr, trace::Site site = {}) {
    if (trace::anyOn()) traceRefusal(site, static_cast<DWORD>(code), reason);
    return code;
}

inline LONG handleRefusal(LONG code, const void* handle, ObjectKind kind, trace::Site site = {}) {
    if (trace::anyOn()) traceHandleRefusal(site, static_cast<DWORD>(code), handle, kind);
    return code;
}

}  // namespace ppc::kernel
