// stat for the stamps; the folder made and the file replaced as every file of the layer is.
#include "gdi/cache_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/host_file.h"

namespace ppc::gdi {

namespace {

bool makeFolder(const std::string& folder) {
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

bool stampOf(const std::string& path, FileStamp* stamp) {
    struct stat status {};
    if (path.empty() || path.front() != '/' || ::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    stamp->size = status.st_size;
    stamp->seconds = status.st_mtim.tv_sec;
    stamp->nanoseconds = status.st_mtim.tv_nsec;
    return true;
}

bool replaceCacheFile(const std::string& folder, const std::string& name, const std::string& bytes) {
    if (folder.empty()) return false;
    const std::size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !makeFolder(folder.substr(0, slash))) return false;
    if (!makeFolder(folder)) return false;
    // Named after the process, so that two starts at once each write their own.
    HostReplacement how;
    how.preferredAside = name + "." + std::to_string(::getpid()) + ".tmp";
    how.flush = false;
    int hostError = 0;
    return replaceHostFile(folder, name, bytes, how, &hostError) == HostReplaced::Done;
}

}  // namespace ppc::gdi
