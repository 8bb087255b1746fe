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

// A mount namespace whose mounts nobody else sees: root's own, or one inside a user namespace
// (for a user who is not root, or a root without the right to mount).
bool privateMounts(std::string* why) {
    static bool done = false;
    static std::string problem;
    if (!done) {
        done = true;
        if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0) {
            const std::string asRoot = ::geteuid() == 0 ? failure("unshare(CLONE_NEWNS) as root") + "; " : "";
            std::string inUserNamespace;
            if (!ownUserNamespace(&inUserNamespace)) problem = asRoot + inUserNamespace;
        }
        if (problem.empty() && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            problem = failure("making the mounts private");
    }
    *why = problem;
    return problem.empty();
}

std::size_t pageSize() {
    return static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace

PrivateTmpfs::PrivateTmpfs(const std::filesystem::path& folder, std::size_t bytes) : folder_(folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    if (!privateMounts(&why_)) return;
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        why_ = failure("mounting a tmpfs on " + folder.string());
        return;
    }
    mounted_ = true;
}

PrivateTmpfs::~PrivateTmpfs() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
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
