// Host files through the system's own calls: no streams, so that nothing of the locale machinery
// is linked in for them.
#include "core/host_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <set>
#include <vector>

#include "core/standard_error.h"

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
    if (result == HostFileRead::Read) bytes->reserve(static_cast<std::size_t>(status.st_size));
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

namespace {

constexpr std::size_t kFreshLetters = 6;

// What stands at a name, for a person to read.
const char* kindOf(const struct stat& status) {
    if (S_ISDIR(status.st_mode)) return "a folder";
    if (S_ISFIFO(status.st_mode)) return "a pipe";
    if (S_ISSOCK(status.st_mode)) return "a socket";
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return "a device";
    return "a file that cannot be removed";
}

// Whether `name` is a fresh aside name of `target`: the prefix, the letters, '~', the target.
bool isFreshNameOf(std::string_view name, const std::string& target) {
    const std::size_t prefix = kFreshAsidePrefix.size();
    return name.size() == prefix + kFreshLetters + 1 + target.size() && name.substr(0, prefix) == kFreshAsidePrefix &&
           name[prefix + kFreshLetters] == '~' && name.substr(prefix + kFreshLetters + 1) == target;
}

std::string freshNameOf(const std::string& target) {
    constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::atomic<unsigned> counter{0};
    unsigned char random[kFreshLetters] = {};
#ifdef __EMSCRIPTEN__
    // A page's C library has the browser's randomness as getentropy alone.
    const bool randomised = ::getentropy(random, sizeof random) == 0;
#else
    const bool randomised = getrandom(random, sizeof random, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof random);
#endif
    if (!randomised) {
        // Without the kernel's randomness, the clock and a count still differ from one try to the next.
        auto seed = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) +
                    counter.fetch_add(1) * 7919u + static_cast<unsigned long long>(::getpid());
        for (unsigned char& letter : random) {
            letter = static_cast<unsigned char>(seed);
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            letter ^= static_cast<unsigned char>(seed >> 56);
        }
    }
    std::string name(kFreshAsidePrefix);
    for (const unsigned char letter : random) name += kLetters[letter % (sizeof kLetters - 1)];
    return name + "~" + target;
}

// Regular files and links under the fresh names of `target`: what killed runs left.
void removeStaleFreshNames(int folder, const std::string& target) {
    const int listed = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (listed < 0) return;
    DIR* entries = ::fdopendir(listed);
    if (!entries) {
        ::close(listed);
        return;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(entries)) {
        if (!isFreshNameOf(entry->d_name, target)) continue;
        struct stat status {};
        if (::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            (S_ISREG(status.st_mode) || S_ISLNK(status.st_mode))) {
            stale.emplace_back(entry->d_name);
        }
    }
    ::closedir(entries);
    for (const std::string& name : stale) ::unlinkat(folder, name.c_str(), 0);
}

std::mutex g_saidMutex;
std::set<std::string> g_said;

// Once for each name in the way: the font cache is written from a side thread too.
void sayInTheWay(const std::string& shownFolder, const std::string& preferred, const char* what,
                 const std::string& target, const std::string& fresh) {
    const std::string path = shownFolder + "/" + preferred;
    {
        const std::lock_guard<std::mutex> guard(g_saidMutex);
        if (!g_said.insert(path).second) return;
    }
    sayOnStandardError("vornik: \"" + path + "\" is " + what + ", in the way of the file that replaces " + target +
                       "; it is left as it is, and " + target + " is written aside as \"" + fresh + "\" instead");
}

int createExclusively(int folder, const std::string& name, int flags, mode_t mode) {
    return ::openat(folder, name.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

bool writeWhole(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t moved = ::write(descriptor, bytes.data(), bytes.size());
        if (moved < 0 && errno == EINTR) continue;
        if (moved <= 0) {
            if (moved == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(moved));
    }
    return true;
}

}  // namespace

AsideFile createAsideFile(int folder, const std::string& shownFolder, const std::string& target,
                          const std::string& preferred, int flags, mode_t mode) {
    removeStaleFreshNames(folder, target);
    AsideFile aside;
    struct stat found {};
    const char* inTheWay = nullptr;
    if (::fstatat(folder, preferred.c_str(), &found, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISREG(found.st_mode) || S_ISLNK(found.st_mode)) ::unlinkat(folder, preferred.c_str(), 0);
        else inTheWay = kindOf(found);
    }
    if (!inTheWay) {
        aside.descriptor = createExclusively(folder, preferred, flags, mode);
        if (aside.descriptor >= 0) {
            aside.name = preferred;
            return aside;
        }
        // Something came to the name meanwhile.
        if (errno != EEXIST) return aside;
        inTheWay = ::fstatat(folder, preferred.c_str(), &found, AT_SYMLINK_NOFOLLOW) == 0 ? kindOf(found) : "something";
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string fresh = freshNameOf(target);
        aside.descriptor = createExclusively(folder, fresh, flags, mode);
        if (aside.descriptor >= 0) {
            aside.name = fresh;
            sayInTheWay(shownFolder, preferred, inTheWay, target, fresh);
            return aside;
        }
        if (errno != EEXIST) return aside;
    }
    return aside;
}

AsidePlaced placeAsideFile(int folder, int descriptor, const std::string& aside, const std::string& target, bool flush,
                           int* hostError) {
    bool written = !flush || ::fsync(descriptor) == 0;
    int error = errno;
    if (::close(descriptor) != 0 && written) {
        written = false;
        error = errno;
    }
    AsidePlaced result = written ? AsidePlaced::Done : AsidePlaced::Failed;
    struct stat status {};
    if (written && ::fstatat(folder, target.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(status.st_mode)) {
        result = AsidePlaced::InTheWay;
        error = EEXIST;
    } else if (written && ::renameat(folder, aside.c_str(), folder, target.c_str()) != 0) {
        result = AsidePlaced::Failed;
        error = errno;
    }
    if (result != AsidePlaced::Done) {
        ::unlinkat(folder, aside.c_str(), 0);
        *hostError = error;
    } else if (flush) {
        ::fsync(folder);
    }
    return result;
}

HostReplaced replaceHostFile(const std::string& folder, const std::string& target, std::string_view bytes,
                             const HostReplacement& how, int* hostError) {
    const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) {
        *hostError = errno;
        return HostReplaced::Failed;
    }
    const AsideFile aside = createAsideFile(directory, folder, target, how.preferredAside, O_WRONLY, how.mode);
    if (aside.descriptor < 0) {
        *hostError = errno;
        ::close(directory);
        return HostReplaced::Failed;
    }
    HostReplaced result = HostReplaced::Done;
    if (!writeWhole(aside.descriptor, bytes)) {
        *hostError = errno;
        result = HostReplaced::Failed;
    } else if (how.mayRename && !how.mayRename()) {
        result = HostReplaced::Stopped;
    }
    if (result != HostReplaced::Done) {
        ::close(aside.descriptor);
        ::unlinkat(directory, aside.name.c_str(), 0);
    } else if (placeAsideFile(directory, aside.descriptor, aside.name, target, how.flush, hostError) !=
               AsidePlaced::Done) {
        result = HostReplaced::Failed;
    }
    ::close(directory);
    return result;
}

void forgetAsideNamesSaid() {
    const std::lock_guard<std::mutex> guard(g_saidMutex);
    g_said.clear();
}

}  // namespace ppc
