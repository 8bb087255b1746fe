// CloseHandle: the handle's kind says who closes it.
#include "close_handle.h"

#include <array>

#include "failure.h"
#include "fault_point.h"
#include "open_file.h"

namespace ppc::kernel {

namespace {

// Which area closes which kind is the layer's wiring, the same for every run: it outlives them.
std::array<HandleCloser, 256>& closers() {
    static std::array<HandleCloser, 256> byKind{};
    return byKind;
}

}  // namespace

void setHandleCloser(ObjectKind kind, HandleCloser closer) {
    closers()[static_cast<std::size_t>(kind)] = closer;
}

}  // namespace ppc::kernel

BOOL WINAPI CloseHandle(HANDLE object) {
    if (ppc::kernel::failNow("CloseHandle")) return FALSE;
    const ppc::ObjectKind kind = ppc::handles().kindOf(object);
    if (kind == ppc::ObjectKind::File) {
        // The handle goes whatever the close says, as on the device.
        const DWORD error = ppc::handles().get<ppc::kernel::OpenFile>(object, kind)->close();
        ppc::handles().remove(object, kind);
        if (error == ERROR_SUCCESS) return TRUE;
        return ppc::kernel::failWith(error, FALSE);
    }
    // Windows, GDI objects, keys and the like have calls of their own; a stale handle is none.
    const ppc::kernel::HandleCloser closer = ppc::kernel::closers()[static_cast<std::size_t>(kind)];
    if (kind == ppc::ObjectKind{} || !closer) {
        ppc::kernel::refuseHandle(ERROR_INVALID_HANDLE, object, ppc::ObjectKind::File);
        return FALSE;
    }
    return closer(object);
}
