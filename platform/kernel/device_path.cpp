// From "\A\B" to <root>/A/B, matched as the device's case-insensitive file system would.
#include "device_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "case_fold.h"
#include "core/runtime.h"
#include "core/utf.h"
#include "device_store.h"
#include "host_errors.h"

namespace ppc::kernel {

namespace {

bool isSeparator(char16_t unit) {
    return unit == u'\\' || unit == u'/';
}

bool isRefusedCharacter(char16_t unit) {
    // Separators are let through here because the path is split on them later; the colon's refusal
    // rules out drive letters such as "C:".
    if (unit < 0x20) return true;
    switch (unit) {
        case u'<':
        case u'>':
        case u':':
        case u'"':
        case u'|':
        case u'?':
        case u'*': return true;
        default: return false;
    }
}

// The components left once "." and ".." are applied; false when ".." would climb above the root.
bool splitComponents(std::u16string_view path, std::vector<std::u16string_view>* components) {
    std::size_t start = 0;
    // An end at the path's size still yields the last component, then start passes the size and
    // stops the loop. "\A\B" gives an empty component, "A" and "B", at starts 0, 1 and 3; the
    // empty one is dropped.
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !isSeparator(path[end])) ++end;
        const std::u16string_view component = path.substr(start, end - start);
        if (component == u"..") {
            // Dots are applied to the text alone, so "\A\..\B" becomes "B" whether or not A
            // exists, while "\A\..\..\B" fails here.
            if (components->empty()) return false;
            components->pop_back();
        } else if (!component.empty() && component != u".") {
            components->push_back(component);
        }
        start = end + 1;
    }
    return true;
}

// The entry of `folder` whose name equals `name` but for case; the smallest such host name when
// the host holds several, so that the choice does not depend on the directory's order.
bool findIgnoringCase(int folder, std::u16string_view name, std::string* found) {
    // A fresh descriptor, since closedir closes the one it was given and the caller still needs
    // its own.
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return false;
    DIR* directory = ::fdopendir(listing);
    if (!directory) {
        ::close(listing);
        return false;
    }
    bool matched = false;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string hostName = entry->d_name;
        if (hostName == "." || hostName == "..") continue;
        if (!equalsIgnoringCase(fromUtf8(hostName), name)) continue;
        // Host names compare by byte, so "README" wins over "Readme". Without a match *found keeps
        // what the caller put there.
        if (!matched || hostName < *found) *found = hostName;
        matched = true;
    }
    ::closedir(directory);
    return matched;
}

// Why a folder of the path cannot be entered: a link is refused, a missing folder or a file
// in its place is a missing path.
DWORD folderFailure(int parent, const std::string& name, int hostError) {
    struct stat status {};
    // Looked at before the error code, because opening a link with O_DIRECTORY and O_NOFOLLOW can
    // report ENOTDIR, which would pass for a missing path.
    if (entryStatus(parent, name, &status) && S_ISLNK(status.st_mode)) return ERROR_ACCESS_DENIED;
    if (hostError == ENOENT || hostError == ENOTDIR) return ERROR_PATH_NOT_FOUND;
    return errorFromErrno(hostError);
}

bool fail(DWORD code, DWORD* error) {
    if (error) *error = code;
    return false;
}

}  // namespace

// A malformed path, or one that leaves the root, is refused before any host access.
bool resolveDevicePath(LPCWSTR devicePath, ResolvedPath* result, DWORD* error) {
    const Runtime& settings = runtime();
    if (!settings.deviceUsable || settings.deviceRoot.empty()) return fail(ERROR_ACCESS_DENIED, error);
    if (!devicePath || !result) return fail(ERROR_INVALID_PARAMETER, error);
    const std::u16string_view path(devicePath, length16(devicePath));
    if (path.empty()) return fail(ERROR_PATH_NOT_FOUND, error);
    // MAX_PATH counts the terminating null, so a path of exactly that many units is already too
    // long.
    if (path.size() >= MAX_PATH) return fail(ERROR_FILENAME_EXCED_RANGE, error);
    for (const char16_t unit : path) {
        if (isRefusedCharacter(unit)) return fail(ERROR_INVALID_NAME, error);
    }
    std::vector<std::u16string_view> components;
    if (!splitComponents(path, &components)) return fail(ERROR_BAD_PATHNAME, error);
    for (const std::u16string_view component : components) {
        if (isLayerName(component)) return fail(ERROR_ACCESS_DENIED, error);
    }

    // From here on the call succeeds whatever the host answers: a folder that cannot be entered
    // leaves the descriptor invalid and its reason in folderError, for the caller to report.
    ResolvedPath resolved;
    resolved.host = settings.deviceRoot;
    resolved.isRoot = components.empty();
    resolved.folder = UniqueFd(::open(settings.deviceRoot.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!resolved.folder.valid()) resolved.folderError = errno == ENOENT ? ERROR_PATH_NOT_FOUND : errorFromErrno(errno);
    for (std::size_t i = 0; i < components.size(); ++i) {
        const bool last = i + 1 == components.size();
        const bool folderExists = resolved.folder.valid();
        std::string hostName = toUtf8(components[i]);
        struct stat status {};
        // The exact spelling wins and saves a scan of the folder. When neither finds an entry,
        // hostName stays as the caller spelled it, which is the name a new file gets.
        if (folderExists && !entryStatus(resolved.folder.get(), hostName, &status))
            findIgnoringCase(resolved.folder.get(), components[i], &hostName);
        resolved.host /= hostName;
        if (last) {
            resolved.parentExists = folderExists;
            resolved.name = std::move(hostName);
            break;
        }
        // Once a folder fails, the rest of the path is only appended to host, and folderError
        // keeps the first reason.
        if (!folderExists) continue;
        // O_NOFOLLOW guards only the last component of an open, so the path is walked one folder
        // at a time to refuse links at each level below the root.
        UniqueFd inner(
            ::openat(resolved.folder.get(), hostName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        // Must run before the move below, as it still looks the name up in the parent folder.
        if (!inner.valid()) resolved.folderError = folderFailure(resolved.folder.get(), hostName, errno);
        resolved.folder = std::move(inner);
    }
    *result = std::move(resolved);
    return true;
}

DWORD errorForPath(int hostError, const ResolvedPath& path) {
    // ENOENT alone does not tell a missing file from a missing folder; the walk's parentExists
    // does.
    if (hostError == ENOENT) return path.parentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    return errorFromErrno(hostError);
}

// Describes a link itself rather than its target. On false, errno is left for the caller to read.
bool entryStatus(int folder, const std::string& name, struct stat* status) {
    return ::fstatat(folder, name.c_str(), status, AT_SYMLINK_NOFOLLOW) == 0;
}

bool isLayerName(std::u16string_view component) {
    if (component.size() < kLayerPrefix.size()) return false;
    for (std::size_t i = 0; i < kLayerPrefix.size(); ++i) {
        // Both sides are folded, so no change of case gets a prefixed name past the check; the
        // bare prefix counts too.
        if (foldCase(component[i]) != foldCase(static_cast<char16_t>(kLayerPrefix[i]))) return false;
    }
    return true;
}

bool hostPath(LPCWSTR devicePath, std::filesystem::path* result, DWORD* error) {
    ResolvedPath resolved;
    if (!resolveDevicePath(devicePath, &resolved, error)) return false;
    // The host path may name something that does not exist, since folderError is not consulted
    // here. A null result just checks the path.
    if (result) *result = std::move(resolved.host);
    return true;
}

}  // namespace ppc::kernel
