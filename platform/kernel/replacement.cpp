// Putting a file written aside in place of the older one, in the order that makes it last.
#include "replacement.h"

#include <fcntl.h>
#include <unistd.h>

#include "core/host_file.h"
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
        ::close(descriptor);
        ::unlinkat(folder_.get(), aside_.c_str(), 0);
        return ERROR_SUCCESS;
    }
    int hostError = 0;
    switch (placeAsideFile(folder_.get(), descriptor, aside_, target_, true, &hostError)) {
        case AsidePlaced::Done: return ERROR_SUCCESS;
        case AsidePlaced::InTheWay: return ERROR_ACCESS_DENIED;
        case AsidePlaced::Failed: break;
    }
    return errorFromErrno(hostError, ERROR_WRITE_FAULT);
}

}  // namespace ppc::kernel
