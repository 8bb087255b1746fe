// The device root on the host: where it is, and making it ready as installing the program did.
#include "device_store.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/runtime.h"
#include "device_path.h"
#include "fault_point.h"

namespace ppc::kernel {

namespace {

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string homeFolder() {
    std::string home = environmentValue("HOME");
    if (!home.empty()) return home;
    const passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

// <$variable>/vornik, or <home>/<underHome>/vornik when the variable is unset or relative (which
// is to be ignored); empty without a home.
std::string userFolder(const char* variable, const char* underHome) {
    const std::string chosen = environmentValue(variable);
    if (!chosen.empty() && chosen.front() == '/') return chosen + "/vornik";
    const std::string home = homeFolder();
    if (home.empty()) return {};
    return home + "/" + underHome + "/vornik";
}

std::string unusable(const std::filesystem::path& root, const std::string& why) {
    return "vornik: the device folder \"" + root.string() + "\" cannot be used: " + why;
}

// A folder made when missing (*made says whether this call made it); false with the reason, naming
// the folder `name`, when it cannot be had. A folder inside the root must be one itself, not a link
// to one elsewhere (`followLink` false).
bool ensureFolder(const std::filesystem::path& folder, const std::string& name, mode_t mode, bool followLink,
                  std::string* why, bool* made = nullptr) {
    const auto look = [&](struct stat* status) {
        return (followLink ? ::stat(folder.c_str(), status) : ::lstat(folder.c_str(), status)) == 0;
    };
    struct stat status {};
    bool found = look(&status);
    // Another start may make it at the same moment.
    if (!found && errno == ENOENT) {
        const bool madeNow = ::mkdir(folder.c_str(), mode) == 0;
        if (made) *made = madeNow;
        if (madeNow || errno == EEXIST) found = look(&status);
    }
    if (!found) {
        *why = name + " cannot be made (" + std::strerror(errno) + ")";
        return false;
    }
    if (S_ISDIR(status.st_mode)) return true;
    *why = name + (S_ISLNK(status.st_mode) ? " is a symbolic link, not a folder" : " is not a folder");
    return false;
}

bool prepare(const std::filesystem::path& root, std::string* why, bool* installed) {
    if (root.empty()) {
        *why = "no folder is set (VORNIK_DEVICE_DIR, XDG_DATA_HOME and HOME are empty)";
        return false;
    }
    if (failNow("DeviceStore")) {
        *why = "refused on request (fault DeviceStore)";
        return false;
    }
    // The folders above the root are the user's, made as any program makes its data folder.
    std::error_code ignored;
    if (root.has_parent_path()) std::filesystem::create_directories(root.parent_path(), ignored);
    if (!ensureFolder(root, "it", 0700, true, why)) return false;
    if (::access(root.c_str(), R_OK | W_OK | X_OK) != 0) {
        *why = std::strerror(errno);
        return false;
    }
    runtime().deviceRoot = root;
    runtime().deviceUsable = true;
    // The program's folder goes through the device's own path rules, so that a "program files"
    // made by hand is the one used.
    constexpr const char16_t* kProgramFolder = u"\\Program Files\\Vornik";
    for (const char16_t* folder : {u"\\Program Files", kProgramFolder}) {
        ResolvedPath resolved;
        DWORD error = 0;
        if (!resolveDevicePath(folder, &resolved, &error)) {
            *why = "its program folder cannot be named";
            return false;
        }
        const std::string name = "\"" + resolved.host.lexically_relative(root).string() + "\" in it";
        if (!ensureFolder(resolved.host, name, 0777, false, why, folder == kProgramFolder ? installed : nullptr))
            return false;
    }
    return true;
}

}  // namespace

bool prepareDeviceStore(const std::filesystem::path& chosenRoot, std::string* problem, bool* installed) {
    // Relative to where the process started, once and for all.
    std::error_code ignored;
    const std::filesystem::path root = chosenRoot.empty() ? chosenRoot : std::filesystem::absolute(chosenRoot, ignored);
    std::string why;
    bool made = false;
    const bool prepared = prepare(root, &why, &made);
    if (installed) *installed = prepared && made;
    if (prepared) return true;
    runtime().deviceRoot = root;
    runtime().deviceUsable = false;
    if (problem) *problem = unusable(root, why);
    return false;
}

std::filesystem::path defaultDeviceRoot() {
    const std::string chosen = environmentValue("VORNIK_DEVICE_DIR");
    if (!chosen.empty()) return chosen;
    return userFolder("XDG_DATA_HOME", ".local/share");
}

std::string defaultCacheFolder() {
    return userFolder("XDG_CACHE_HOME", ".cache");
}

}  // namespace ppc::kernel
