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
        Unavailable,    // no lock can be had there (a read-only or unusable root): run as without one
    };

    // Takes the lock of `root` without waiting, through flock on its lock file (kLockFileName).
    Outcome take(const std::filesystem::path& root);
    // Written by the holder for a second start: its window's identity (empty: none).
    void record(std::string_view identity);
    // What the holder recorded, once take() answered HeldElsewhere; empty when it recorded nothing
    // (yet).
    const std::string& recorded() const { return recorded_; }

private:
    UniqueFd file_;
    std::string recorded_;
};

}  // namespace ppc::kernel
