// errno to the device's codes: the host's reasons, said the way the device says them.
#include "host_errors.h"

#include <cerrno>
#include <cstring>

#include "core/trace.h"

namespace ppc::kernel {

namespace {

DWORD codeFor(int hostError, DWORD whenUnknown) {
    switch (hostError) {
        case 0: return ERROR_SUCCESS;
        case ENOENT: return ERROR_FILE_NOT_FOUND;
        case ENOTDIR: return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case EBUSY:
        case ETXTBSY: return ERROR_ACCESS_DENIED;
        case EEXIST:
        case ENOTEMPTY: return ERROR_ALREADY_EXISTS;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return ERROR_DISK_FULL;
        case EMFILE:
        case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
        case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
        case ELOOP: return ERROR_BAD_PATHNAME;
        case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
        case EINVAL: return ERROR_INVALID_PARAMETER;
        case EBADF: return ERROR_INVALID_HANDLE;
        case ENXIO:
        case ENODEV: return ERROR_NOT_READY;
        default: return whenUnknown;
    }
}

}  // namespace

DWORD errorFromErrno(int hostError, DWORD whenUnknown) {
    const DWORD code = codeFor(hostError, whenUnknown);
    // The host's reason is finer than the code: the trace line of the refusal says it.
    if (trace::anyOn() && hostError != 0) trace::noteHostReason(code, std::strerror(hostError));
    return code;
}

}  // namespace ppc::kernel
