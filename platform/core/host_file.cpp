// Host files through the system's own calls: no streams, so that nothing of the locale machinery
// is linked in for them.
#include "core/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace ppc {

namespace {

// O_NONBLOCK: opening a FIFO without a writer would otherwise wait; fstat then refuses it. A
// refused link is ELOOP, anything else that is no regular file EINVAL.
int openRegularFile(const char* path, struct stat* status, Links links) {
    const int noFollow = links == Links::Refuse ? O_NOFOLLOW : 0;
    const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | noFollow);
    if (descriptor < 0) return -1;
    int why = EINVAL;
    if (::fstat(descriptor, status) != 0) why = errno;
    else if (S_ISREG(status->st_mode)) return descriptor;
    ::close(descriptor);
    errno = why;
    return -1;
}

}  // namespace

HostFileRead readHostFile(const char* path, std::size_t largest, std::string* bytes, int* hostError, Links links) {
    bytes->clear();
    struct stat status {};
    const int descriptor = openRegularFile(path, &status, links);
    if (descriptor < 0) {
        if (hostError) *hostError = errno;
        if (errno == ENOENT) return HostFileRead::Missing;
        return errno == ELOOP || errno == EINVAL ? HostFileRead::NotAFile : HostFileRead::Failed;
    }
    HostFileRead result = static_cast<std::size_t>(status.st_size) > largest ? HostFileRead::TooLarge
                                                                             : HostFileRead::Read;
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
    const int descriptor = openRegularFile(path, &status, Links::Follow);
    if (descriptor < 0) return false;
    ::close(descriptor);
    return true;
}

}  // namespace ppc
