// Host files read whole, and replaced whole through a file written aside, for the layer's own
// settings, caches and stores.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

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

// Fresh aside names begin with this, one of the layer's own names that the device never sees.
inline constexpr std::string_view kFreshAsidePrefix = ".vornik-new~";

struct AsideFile {
    int descriptor = -1;  // open as asked; -1 when none could be made, errno saying why
    std::string name;     // its name in the folder
};

// Creates, exclusively, the file that is to take the place of `target` in the folder open as
// `folder` (`shownFolder` names it in messages), opened with `flags` (O_WRONLY or O_RDWR): under
// `preferred` once a stale file there (a regular file or a link, which only a killed run leaves) is
// removed; when something else holds that name (a folder, a pipe), under a fresh name of the same
// folder, said once on standard error with what is in the way. Fresh names that killed runs left
// for the same target are removed first.
AsideFile createAsideFile(int folder, const std::string& shownFolder, const std::string& target,
                          const std::string& preferred, int flags, mode_t mode);

enum class AsidePlaced { Done, InTheWay, Failed };

// The last steps of every replacement: the aside file `aside` of the folder open as `folder`,
// written whole through `descriptor`, is flushed (unless `flush` is false), closed, and renamed
// over `target`, which must be missing or a regular file (InTheWay: a link or a folder put there
// is never replaced, let alone followed); then the folder is flushed too, so that the rename
// lasts. The descriptor is closed whatever happens; anything but Done removes the aside file,
// *hostError saying why, as errno does.
AsidePlaced placeAsideFile(int folder, int descriptor, const std::string& aside, const std::string& target, bool flush,
                           int* hostError);

struct HostReplacement {
    std::string preferredAside;       // the aside file's name when nothing else holds it
    bool flush = true;                // the file, then the folder flushed, so that the new file lasts
    std::function<bool()> mayRename;  // asked once the file is written: false stops there
    mode_t mode = 0600;
};

enum class HostReplaced { Done, Stopped, Failed };

// Replaces the file `target` of the folder `folder` with `bytes`: written aside (createAsideFile),
// then put in its place (placeAsideFile). Stopped or Failed (*hostError saying why, as errno does):
// the target is as it was and nothing is left aside.
HostReplaced replaceHostFile(const std::string& folder, const std::string& target, std::string_view bytes,
                             const HostReplacement& how, int* hostError);

// Forgets which names in the way were said, so that a new run in the process says them again.
void forgetAsideNamesSaid();

}  // namespace ppc
