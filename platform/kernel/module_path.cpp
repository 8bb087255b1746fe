// GetModuleFileNameW: where the program lives on the device, whatever the host calls it.
#include <windows.h>

#include "core/handle_table.h"
#include "failure.h"
#include "fault_point.h"

namespace {

constexpr char16_t kExecutablePath[] = u"\\Program Files\\Vornik\\Vornik.exe";
constexpr DWORD kExecutableLength = sizeof(kExecutablePath) / sizeof(kExecutablePath[0]) - 1;

}  // namespace

DWORD WINAPI GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
    using ppc::kernel::failWith;
    if (ppc::kernel::failNow("GetModuleFileNameW")) return 0;
    // Every module of the process is the executable or an image inside it.
    if (module && ppc::handles().kindOf(module) != ppc::ObjectKind::Module)
        return failWith(ERROR_MOD_NOT_FOUND, DWORD{0});
    if (size == 0) return failWith(ERROR_INSUFFICIENT_BUFFER, DWORD{0});
    if (!fileName) return failWith(ERROR_INVALID_PARAMETER, DWORD{0});
    if (size > kExecutableLength) {
        for (DWORD i = 0; i <= kExecutableLength; ++i) fileName[i] = kExecutablePath[i];
        return kExecutableLength;
    }
    // Too short: as much as fits, still terminated, and the whole size as the answer.
    for (DWORD i = 0; i + 1 < size; ++i) fileName[i] = kExecutablePath[i];
    fileName[size - 1] = 0;
    ppc::kernel::refuse(ERROR_INSUFFICIENT_BUFFER, "the path is cut to the buffer");
    return size;
}
