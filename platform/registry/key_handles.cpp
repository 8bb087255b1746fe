// Key handles and subkey names, checked as the device checks them.
#include "key_handles.h"

#include <memory>

#include "core/utf.h"
#include "hive_text.h"
#include "kernel/failure.h"

namespace ppc::registry {

namespace {

constexpr ULONG_PTR kFirstPredefinedKey = 0x80000000;
constexpr ULONG_PTR kLastPredefinedKey = 0x80000006;
constexpr REGSAM kMaximumAllowed = 0x02000000;

}  // namespace

bool isPredefinedKey(HKEY key) {
    const auto value = reinterpret_cast<ULONG_PTR>(key);
    return value >= kFirstPredefinedKey && value <= kLastPredefinedKey;
}

LONG resolveKeyHandle(HKEY key, KeyPath* path, REGSAM* access, trace::Site site) {
    if (key == HKEY_CURRENT_USER) {
        path->clear();
        *access = KEY_ALL_ACCESS;
        return ERROR_SUCCESS;
    }
    const KeyObject* object = handles().get<KeyObject>(key, ObjectKind::RegistryKey);
    if (!object) return kernel::handleRefusal(ERROR_INVALID_HANDLE, key, ObjectKind::RegistryKey, site);
    *path = object->path;
    *access = object->access;
    return ERROR_SUCCESS;
}

LONG appendSubKey(LPCWSTR subKey, KeyPath* path, trace::Site site) {
    const std::u16string_view names(subKey ? subKey : u"", length16(subKey));
    if (!names.empty() && names.front() == u'\\')
        return kernel::refusal(ERROR_BAD_PATHNAME, "a key path that starts with \\", site);
    std::size_t start = 0;
    while (start < names.size()) {
        std::size_t end = names.find(u'\\', start);
        if (end == std::u16string_view::npos) end = names.size();
        const std::u16string_view name = names.substr(start, end - start);
        // One backslash may close the path; two in a row leave a name out.
        if (name.empty()) return kernel::refusal(ERROR_BAD_PATHNAME, "a key path with an empty name", site);
        if (name.size() > kMaxKeyNameLength || !isWritableName(name) || path->size() == kMaxKeyDepth)
            return kernel::refusal(ERROR_INVALID_PARAMETER,
                                   "a key name too long or too deep, or one that cannot be written", site);
        path->emplace_back(name);
        start = end + 1;
    }
    return ERROR_SUCCESS;
}

bool allows(REGSAM granted, REGSAM needed) {
    // The device ignores the mask and its programs pass 0: that handle may do anything.
    if (granted == 0 || (granted & kMaximumAllowed)) return true;
    return (granted & needed) == needed;
}

HKEY newKeyHandle(KeyPath path, REGSAM access) {
    return static_cast<HKEY>(
        handles().insert(ObjectKind::RegistryKey, std::make_unique<KeyObject>(std::move(path), access)));
}

}  // namespace ppc::registry
