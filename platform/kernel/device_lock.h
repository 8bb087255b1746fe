// One device, one running program: a lock on the device root that the host drops at any exit.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "unique_fd.h"

namespace ppc::kernel {

class DeviceLock {
public:
    enum class Outcome {
        Held,           // this process holds the root until the lock is destroyed or the process ends
        HeldElsewhere,  // another process holds it; recorded() is what that one wrote
        CannotBeHad,    // no lock can be had on the root, so nobody can tell whether another runs there
    };

    // Takes the lock of `root` without waiting: flock on the root folder itself, which removing or
    // replacing a file cannot take away. Where the host refuses a lock on a folder (EBADF, ENOLCK,
    // EINVAL: NFS, where an exclusive flock needs a file open for writing), flock on the lock file
    // (kLockFileName) opened read-write: a regular file that must be there already, unless
    // `installing` (the program's folder was made by this start); one missing, replaced or of
    // another kind is a lock that cannot be had. On CannotBeHad, *why says why, for one line.
    Outcome take(const std::filesystem::path& root, bool installing, std::string* why);
    // Written by the holder for a second start: its window's identity (empty: none).
    void record(std::string_view identity);
    // What the holder recorded, once take() answered HeldElsewhere: only from a lock file that the
    // holder holds, so that a file put in its place says nothing; empty when it recorded nothing (yet).
    const std::string& recorded() const { return recorded_; }

private:
    Outcome takeFile(const std::filesystem::path& root, bool installing, std::string* why);

    UniqueFd folder_;  // the root, locked, where the host locks folders
    UniqueFd file_;    // the lock file, locked, holding the record
    std::string recorded_;
};

}  // namespace ppc::kernel
