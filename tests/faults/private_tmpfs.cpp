// Mount and user namespaces, a tmpfs in them, and a filler file that leaves a chosen number of pages.
#include "private_tmpfs.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace faults_test {

namespace {

constexpr char FILLER[] = ".filler";

std::string failure(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

bool writeProcFile(const char* file, const std::string& text) {
    std::ofstream out(file);
    out << text;
    return static_cast<bool>(out.flush());
}

// A user namespace in which the test's own user is root.
bool ownUserNamespace(std::string* why) {
    const uid_t user = ::geteuid();
    const gid_t group = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        *why = failure("unshare(CLONE_NEWUSER | CLONE_NEWNS)");
        return false;
    }
    if (!writeProcFile("/proc/self/setgroups", "deny") ||
        !writeProcFile("/proc/self/uid_map", "0 " + std::to_string(user) + " 1") ||
        !writeProcFile("/proc/self/gid_map", "0 " + std::to_string(group) + " 1")) {
        *why = failure("mapping the user into its own user namespace");
        return false;
    }
    return true;
}

// How far this process's mounts are its own.
enum class Mounts { Private, RootNotAMountPoint, Unavailable };

// A mount namespace whose mounts nobody else sees: root's own, or one inside a user namespace
// (for a user who is not root, or a root without the right to mount). Where / is no mount point
// (a chroot), its mounts cannot be made private as a whole: each folder is then made a mount of
// its own first (ownMount).
Mounts privateMounts(std::string* why) {
    static bool done = false;
    static Mounts mounts = Mounts::Private;
    static std::string problem;
    if (!done) {
        done = true;
        if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0) {
            const std::string asRoot = ::geteuid() == 0 ? failure("unshare(CLONE_NEWNS) as root") + "; " : "";
            std::string inUserNamespace;
            if (!ownUserNamespace(&inUserNamespace)) {
                problem = asRoot + inUserNamespace;
                mounts = Mounts::Unavailable;
            }
        }
        if (mounts == Mounts::Private && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            mounts = errno == EINVAL ? Mounts::RootNotAMountPoint : Mounts::Unavailable;
            problem = failure("making the mounts private");
        }
    }
    *why = problem;
    return mounts;
}

// The optional fields of the mount at `folder` in this process's mount table ("shared:3 ..."),
// the last one mounted there; false when there is none.
bool propagationOf(const std::filesystem::path& folder, std::string* fields) {
    std::ifstream table("/proc/self/mountinfo");
    bool found = false;
    for (std::string line; std::getline(table, line);) {
        std::istringstream words(line);
        std::string id, parent, device, root, mountPoint, options;
        words >> id >> parent >> device >> root >> mountPoint >> options;
        if (mountPoint != folder.string()) continue;
        found = true;
        fields->clear();
        for (std::string word; words >> word && word != "-";) *fields += word + " ";
    }
    return found;
}

// `folder` bound onto itself and made private, so that what is mounted on it stays in this
// namespace. A mount shared with the system outside would show the bind there: it is undone at
// once, and the tmpfs cannot be had here (`unavailable`).
bool ownMount(const std::filesystem::path& folder, std::string* why, bool* unavailable) {
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        *why = failure("binding " + folder.string() + " onto itself");
        return false;
    }
    std::string fields;
    if (!propagationOf(folder, &fields) || fields.find("shared:") != std::string::npos) {
        ::umount2(folder.c_str(), 0);
        *why = "/ is no mount point here (a chroot) and the mount of " + folder.string() +
               " is shared with the system outside the test, where a tmpfs of the test would show";
        *unavailable = true;
        return false;
    }
    if (::mount(nullptr, folder.c_str(), nullptr, MS_PRIVATE, nullptr) != 0) {
        *why = failure("making the mount of " + folder.string() + " private");
        ::umount2(folder.c_str(), MNT_DETACH);
        return false;
    }
    return true;
}

std::size_t pageSize() {
    return static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace

PrivateTmpfs::PrivateTmpfs(const std::filesystem::path& folder, std::size_t bytes) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // The mount table names folders by their real path.
    folder_ = std::filesystem::canonical(folder, ignored);
    if (folder_.empty()) folder_ = folder;
    const Mounts mounts = privateMounts(&why_);
    if (mounts == Mounts::Unavailable) return;
    if (mounts == Mounts::RootNotAMountPoint) {
        if (!ownMount(folder_, &why_, &unavailableHere_)) return;
        boundOnItself_ = true;
    }
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        why_ = failure("mounting a tmpfs on " + folder_.string());
        return;
    }
    why_.clear();
    mounted_ = true;
}

PrivateTmpfs::~PrivateTmpfs() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    if (boundOnItself_) ::umount2(folder_.c_str(), MNT_DETACH);
}

std::size_t PrivateTmpfs::freePages() const {
    struct statvfs status {};
    if (::statvfs(folder_.c_str(), &status) != 0) return 0;
    return static_cast<std::size_t>(status.f_bavail) * status.f_frsize / pageSize();
}

bool PrivateTmpfs::fillLeaving(std::size_t pages) {
    const std::filesystem::path filler = folder_ / FILLER;
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        why_ = failure("making the filler");
        return false;
    }
    const std::vector<char> chunk(pageSize(), 'x');
    off_t size = 0;
    for (;;) {
        const ssize_t written = ::write(fd, chunk.data(), chunk.size());
        if (written <= 0) break;
        size += written;
    }
    const bool full = errno == ENOSPC;
    const off_t kept = size - static_cast<off_t>(pages * pageSize());
    const bool cut = kept >= 0 && ::ftruncate(fd, kept) == 0;
    ::close(fd);
    if (!full || !cut || freePages() != pages) {
        why_ = "the tmpfs has " + std::to_string(freePages()) + " pages free, not " + std::to_string(pages);
        return false;
    }
    return true;
}

void PrivateTmpfs::makeRoom() {
    std::error_code ignored;
    std::filesystem::remove(folder_ / FILLER, ignored);
}

}  // namespace faults_test
