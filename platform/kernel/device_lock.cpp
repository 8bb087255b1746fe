// The lock file in the device root: held with flock, holding the window of the program that runs.
#include "device_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

#include "device_path.h"

namespace ppc::kernel {

namespace {

constexpr std::size_t kLongestRecord = 4096;

// The lock file as a regular file of the root, never through a link nor waiting on a pipe.
UniqueFd openLockFile(const std::filesystem::path& root) {
    const std::filesystem::path file = root / kLockFileName;
    UniqueFd lock(::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600));
    struct stat status {};
    if (lock.valid() && (::fstat(lock.get(), &status) != 0 || !S_ISREG(status.st_mode))) lock.reset();
    return lock;
}

// The holder's record: one line, taken only once it is whole.
std::string recordOf(int lock) {
    char bytes[kLongestRecord];
    const ssize_t size = ::pread(lock, bytes, sizeof bytes, 0);
    if (size <= 0) return {};
    const std::string_view text(bytes, static_cast<std::size_t>(size));
    const std::size_t end = text.find('\n');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end));
}

}  // namespace

DeviceLock::Outcome DeviceLock::take(const std::filesystem::path& root) {
    file_.reset();
    recorded_.clear();
    UniqueFd lock = openLockFile(root);
    if (!lock.valid()) return Outcome::Unavailable;
    int taken = 0;
    do {
        taken = ::flock(lock.get(), LOCK_EX | LOCK_NB);
    } while (taken != 0 && errno == EINTR);
    if (taken == 0) {
        file_ = std::move(lock);
        return Outcome::Held;
    }
    if (errno != EWOULDBLOCK) return Outcome::Unavailable;
    recorded_ = recordOf(lock.get());
    return Outcome::HeldElsewhere;
}

void DeviceLock::record(std::string_view identity) {
    if (!file_.valid()) return;
    // A size limit or a full disk only costs the second start its raise: a line cut short is
    // never taken.
    if (::ftruncate(file_.get(), 0) != 0 || identity.empty() || identity.size() >= kLongestRecord ||
        identity.find('\n') != std::string_view::npos) {
        return;
    }
    const std::string line = std::string(identity) + "\n";
    const ssize_t written = ::pwrite(file_.get(), line.data(), line.size(), 0);
    static_cast<void>(written);
}

}  // namespace ppc::kernel
