// Small host files read whole, for the layer's own settings and caches.
#pragma once

#include <cstddef>
#include <string>

namespace ppc {

enum class HostFileRead {
    Read,
    Missing,
    TooLarge,
    NotAFile,  // a folder, a FIFO, a device, or a symbolic link when links are not followed
    Failed,    // unreadable: *hostError says why
};

enum class Links { Follow, Refuse };

// The whole of the regular file `path` when it has at most `largest` bytes (else `bytes` is left
// empty). A FIFO is never waited on. On Failed, *hostError (when given) says why, as errno does.
HostFileRead readHostFile(const char* path, std::size_t largest, std::string* bytes, int* hostError = nullptr,
                          Links links = Links::Follow);

// True when `path` is a regular file that can be opened for reading.
bool isReadableHostFile(const char* path);

}  // namespace ppc
