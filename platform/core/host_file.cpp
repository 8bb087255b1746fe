// Host files through the system's own calls: no streams, so that nothing of the locale machinery
// is linked in for them.
#include "core/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace ppc {

namespace {

// O_NONBLOCK: opening a FIFO without a writer would otherwise wait; fstat then refuses it.
int openRegularFile(const char* path, struct stat* status) {
    const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return -1;
    int why = EINVAL;  // not a regular file
    if (::fstat(descriptor, status) != 0) why = errno;
    else if (S_ISREG(status->st_mode)) return descriptor;
    ::close(descriptor);
    errno = why;
    return -1;
}

}  // namespace

HostFileRead readHostFile(const char* path, std::size_t largest, std::string* bytes, int* hostError) {
    bytes->clear();
    struct stat status {};
    const int descriptor = openRegularFile(path, &status);
    if (descriptor < 0) {
        if (hostError) *hostError = errno;
        return errno == ENOENT ? HostFileRead::Missing : HostFileRead::Failed;
    }
    HostFileRead result = static_cast<std::size_t>(status.st_size) > largest ? HostFileRead::TooLarge : HostFileRead::Read;
    char chunk[65536];
    while (result == HostFileRead::Read) {
        const ssize_t moved = ::read(descriptor, chunk, sizeof chunk);
        if (moved < 0 && errno == EINTR) continue;
        if (moved == 0) break;
        if (moved < 0) {
            if (hostError) *hostError = errno;
            result = HostFileRead::Failed;
            break;
        }
        bytes->append(chunk, static_cast<std::size_t>(moved));
        // The file may grow while it is read.
        if (bytes->size() > largest) result = HostFileRead::TooLarge;
    }
    ::close(descriptor);
    if (result != HostFileRead::Read) bytes->clear();
    return result;
}

bool isReadableHostFile(const char* path) {
    struct stat status {};
    const int descriptor = openRegularFile(path, &status);
    if (descriptor < 0) return false;
    ::close(descriptor);
    return true;
}

}  // namespace ppc
