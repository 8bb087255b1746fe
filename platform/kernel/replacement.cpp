// Putting a file written aside in place of the older one, in the order that makes it last.
#include "replacement.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "device_path.h"
#include "host_errors.h"

namespace ppc::kernel {

std::string asideName(const std::string& hostName) {
    return std::string(kLayerPrefix) + "new-" + hostName;
}

Replacement::~Replacement() {
    // Never closed (the program ended without closing it): the older file stays.
    if (!finished_) ::unlinkat(folder_.get(), aside_.c_str(), 0);
}

DWORD Replacement::finish(int descriptor) {
    finished_ = true;
    if (failed_) {
        ::unlinkat(folder_.get(), aside_.c_str(), 0);
        return ERROR_SUCCESS;
    }
    DWORD result = ERROR_SUCCESS;
    struct stat target {};
    if (::fsync(descriptor) != 0) {
        result = errorFromErrno(errno, ERROR_WRITE_FAULT);
    } else if (entryStatus(folder_.get(), target_, &target) && !S_ISREG(target.st_mode)) {
        // Something else took the name meanwhile: a link is never replaced, let alone followed.
        result = ERROR_ACCESS_DENIED;
    } else if (::renameat(folder_.get(), aside_.c_str(), folder_.get(), target_.c_str()) != 0) {
        result = errorFromErrno(errno, ERROR_WRITE_FAULT);
    }
    if (result != ERROR_SUCCESS) {
        ::unlinkat(folder_.get(), aside_.c_str(), 0);
        return result;
    }
    // The rename itself lasts once the folder is flushed too.
    ::fsync(folder_.get());
    return ERROR_SUCCESS;
}

}  // namespace ppc::kernel
