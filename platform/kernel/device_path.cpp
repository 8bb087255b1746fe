// From "\A\B" to <root>/A/B, matched as the device's case-insensitive file system would.
#include "device_path.h"

#include <dirent.h>
#include <sys/stat.h>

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
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !isSeparator(path[end])) ++end;
        const std::u16string_view component = path.substr(start, end - start);
        if (component == u"..") {
            if (components->empty()) return false;
            components->pop_back();
        } else if (!component.empty() && component != u".") {
            components->push_back(component);
        }
        start = end + 1;
    }
    return true;
}

bool isDirectory(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool entryExists(const std::filesystem::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// The entry of `folder` whose name equals `name` but for case; the smallest such host name when
// the host holds several, so that the choice does not depend on the directory's order.
bool findIgnoringCase(const std::filesystem::path& folder, std::u16string_view name, std::string* found) {
    DIR* directory = ::opendir(folder.c_str());
    if (!directory) return false;
    bool matched = false;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string hostName = entry->d_name;
        if (hostName == "." || hostName == "..") continue;
        if (!equalsIgnoringCase(fromUtf8(hostName), name)) continue;
        if (!matched || hostName < *found) *found = hostName;
        matched = true;
    }
    ::closedir(directory);
    return matched;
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
    if (path.size() >= MAX_PATH) return fail(ERROR_FILENAME_EXCED_RANGE, error);
    for (const char16_t unit : path) {
        if (isRefusedCharacter(unit)) return fail(ERROR_INVALID_NAME, error);
    }
    std::vector<std::u16string_view> components;
    if (!splitComponents(path, &components)) return fail(ERROR_BAD_PATHNAME, error);

    ResolvedPath resolved;
    resolved.host = settings.deviceRoot;
    resolved.isRoot = components.empty();
    resolved.parentExists = true;
    bool folderExists = true;
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (i + 1 == components.size()) resolved.parentExists = folderExists && isDirectory(resolved.host);
        const std::string asWritten = toUtf8(components[i]);
        std::string hostName = asWritten;
        if (folderExists && !entryExists(resolved.host / asWritten) &&
            !findIgnoringCase(resolved.host, components[i], &hostName)) {
            folderExists = false;
        }
        resolved.host /= hostName;
    }
    *result = std::move(resolved);
    return true;
}

DWORD errorForPath(int hostError, const ResolvedPath& path) {
    if (hostError == ENOENT) return path.parentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    return errorFromErrno(hostError);
}

bool hostPath(LPCWSTR devicePath, std::filesystem::path* result, DWORD* error) {
    ResolvedPath resolved;
    if (!resolveDevicePath(devicePath, &resolved, error)) return false;
    if (result) *result = std::move(resolved.host);
    return true;
}

}  // namespace ppc::kernel
