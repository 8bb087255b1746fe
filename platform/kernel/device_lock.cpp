// The lock on the device root: flock on the folder itself, or on the lock file where the host cannot
// lock a folder; the lock file holds the window of the program that runs.
#include "device_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "device_path.h"
#include "fault_point.h"

namespace ppc::kernel {

namespace {

constexpr std::size_t kLongestRecord = 4096;
// Never through a link, never waiting on a pipe.
constexpr int kLockFileFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// 0, or why `operation` could not be had at once.
int lockNow(int descriptor, int operation) {
    int result = 0;
    do {
        result = ::flock(descriptor, operation | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

// What a host that cannot lock a folder answers (NFS, where an exclusive flock is a write lock; some
// user-space file systems have no locks on folders at all).
bool refusesFolderLocks(int error) {
    return error == EBADF || error == ENOLCK || error == EINVAL || error == EOPNOTSUPP || error == ENOSYS;
}

std::filesystem::path lockFile(const std::filesystem::path& root) {
    return root / kLockFileName;
}

// The lock file opened with `flags`, when it is a regular file.
UniqueFd openLockFile(const std::filesystem::path& root, int flags, struct stat* status) {
    UniqueFd file(::open(lockFile(root).c_str(), flags | kLockFileFlags, 0600));
    if (file.valid() && (::fstat(file.get(), status) != 0 || !S_ISREG(status->st_mode))) {
        file.reset();
        errno = EINVAL;
    }
    return file;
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

// The record of the process that holds the folder, from the lock file that it holds: a file that
// nobody holds (put there since, or left by a run that ended) says nothing.
std::string heldRecord(const std::filesystem::path& root) {
    struct stat status {};
    const UniqueFd file = openLockFile(root, O_RDONLY, &status);
    if (!file.valid() || lockNow(file.get(), LOCK_SH) != EWOULDBLOCK) return {};
    return recordOf(file.get());
}

std::string lockFileSaying(const char* what) {
    return std::string("its lock file ") + kLockFileName + " " + what;
}

}  // namespace

DeviceLock::Outcome DeviceLock::take(const std::filesystem::path& root, bool installing, std::string* why) {
    folder_.reset();
    file_.reset();
    recorded_.clear();
    UniqueFd folder(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) {
        *why = std::string("it cannot be opened (") + std::strerror(errno) + ")";
        return Outcome::CannotBeHad;
    }
    // The fault stands for a host that cannot lock a folder.
    const int error = failNow("FolderLock") ? EINVAL : lockNow(folder.get(), LOCK_EX);
    if (refusesFolderLocks(error)) return takeFile(root, installing, why);
    if (error == EWOULDBLOCK) {
        recorded_ = heldRecord(root);
        return Outcome::HeldElsewhere;
    }
    if (error != 0) {
        *why = std::string("it cannot be locked (") + std::strerror(error) + ")";
        return Outcome::CannotBeHad;
    }
    // The lock file holds the record. Locked too: an older Vornik that runs there locks only it.
    struct stat status {};
    UniqueFd file = openLockFile(root, O_RDWR | O_CREAT, &status);
    if (file.valid()) {
        const int fileError = lockNow(file.get(), LOCK_EX);
        if (fileError == EWOULDBLOCK) {
            recorded_ = recordOf(file.get());
            return Outcome::HeldElsewhere;
        }
        // The record of a run that ended goes.
        if (fileError == 0) {
            static_cast<void>(::ftruncate(file.get(), 0));
            file_ = std::move(file);
        }
    }
    folder_ = std::move(folder);
    return Outcome::Held;
}

DeviceLock::Outcome DeviceLock::takeFile(const std::filesystem::path& root, bool installing, std::string* why) {
    struct stat held {};
    UniqueFd file = openLockFile(root, O_RDWR | (installing ? O_CREAT : 0), &held);
    if (!file.valid()) {
        *why = errno == ENOENT                      ? lockFileSaying("is missing")
               : errno == ELOOP                     ? lockFileSaying("is a symbolic link")
               : errno == EINVAL || errno == EISDIR ? lockFileSaying("is not a regular file")
                                                    : lockFileSaying("cannot be opened (") + std::strerror(errno) + ")";
        return Outcome::CannotBeHad;
    }
    const int error = lockNow(file.get(), LOCK_EX);
    if (error == EWOULDBLOCK) {
        recorded_ = recordOf(file.get());
        return Outcome::HeldElsewhere;
    }
    if (error != 0) {
        *why = lockFileSaying("cannot be locked (") + std::strerror(error) + ")";
        return Outcome::CannotBeHad;
    }
    // Replaced between its opening and its lock: what is locked is no longer the lock file.
    struct stat named {};
    if (::lstat(lockFile(root).c_str(), &named) != 0 || named.st_dev != held.st_dev || named.st_ino != held.st_ino) {
        *why = lockFileSaying("was replaced");
        return Outcome::CannotBeHad;
    }
    // The record of a run that ended goes; a file that cannot be emptied is still the lock.
    static_cast<void>(::ftruncate(file.get(), 0));
    file_ = std::move(file);
    return Outcome::Held;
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
