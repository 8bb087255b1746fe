// The registry calls on keys: opening, creating, removing and closing them.
#include <windows.h>

#include "hive_store.h"
#include "kernel/failure.h"
#include "kernel/fault_point.h"
#include "key_handles.h"

namespace {

using namespace ppc::registry;

LONG faultCode() {
    return static_cast<LONG>(GetLastError());
}

// Where a call on (key, subKey) lands: the base key's path with the subkey appended, what the base
// handle may do, and the hive to find it in.
struct Target {
    KeyPath path;
    REGSAM baseAccess = 0;
    const Key* hive = nullptr;
};

LONG locate(HKEY key, LPCWSTR subKey, Target* target, ppc::trace::Site site = {}) {
    LONG error = resolveKeyHandle(key, &target->path, &target->baseAccess, site);
    if (error != ERROR_SUCCESS) return error;
    const KeyPath base = target->path;
    error = appendSubKey(subKey, &target->path, site);
    if (error != ERROR_SUCCESS) return error;
    target->hive = currentHive(&error, site);
    if (!target->hive) return error;
    // A handle whose key was removed behind it designates nothing any more.
    return findKey(*target->hive, base) ? ERROR_SUCCESS : ppc::kernel::refusal(ERROR_KEY_DELETED, nullptr, site);
}

}  // namespace

LONG WINAPI RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM desired, PHKEY result) {
    if (ppc::kernel::failNow("RegOpenKeyExW")) return faultCode();
    if (!result) return ppc::kernel::refusal(ERROR_INVALID_PARAMETER);
    *result = nullptr;
    if (options != 0) return ppc::kernel::refusal(ERROR_INVALID_PARAMETER, "options the device has not");
    Target target;
    if (const LONG error = locate(key, subKey, &target); error != ERROR_SUCCESS) return error;
    if (!findKey(*target.hive, target.path)) return ppc::kernel::refusal(ERROR_FILE_NOT_FOUND, "no key of that name");
    *result = newKeyHandle(std::move(target.path), desired);
    return *result ? ERROR_SUCCESS : ppc::kernel::refusal(ERROR_NOT_ENOUGH_MEMORY, "the handle table is full");
}

LONG WINAPI RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR /*keyClass*/, DWORD options,
                            REGSAM desired, LPSECURITY_ATTRIBUTES /*securityAttributes*/, PHKEY result,
                            LPDWORD disposition) {
    if (ppc::kernel::failNow("RegCreateKeyExW")) return faultCode();
    if (!result) return ppc::kernel::refusal(ERROR_INVALID_PARAMETER);
    *result = nullptr;
    // Volatile keys, which would never reach user.reg, are not offered.
    if (reserved != 0 || !subKey || options != REG_OPTION_NON_VOLATILE)
        return ppc::kernel::refusal(ERROR_INVALID_PARAMETER);
    Target target;
    if (const LONG error = locate(key, subKey, &target); error != ERROR_SUCCESS) return error;
    DWORD outcome = REG_OPENED_EXISTING_KEY;
    if (!findKey(*target.hive, target.path)) {
        if (!allows(target.baseAccess, KEY_CREATE_SUB_KEY))
            return ppc::kernel::refusal(ERROR_ACCESS_DENIED, "a handle not opened for that");
        Key next = *target.hive;
        makeKey(next, target.path);
        if (const LONG error = commitHive(std::move(next)); error != ERROR_SUCCESS) return error;
        outcome = REG_CREATED_NEW_KEY;
    }
    *result = newKeyHandle(std::move(target.path), desired);
    if (!*result) return ppc::kernel::refusal(ERROR_NOT_ENOUGH_MEMORY, "the handle table is full");
    if (disposition) *disposition = outcome;
    return ERROR_SUCCESS;
}

LONG WINAPI RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
    if (ppc::kernel::failNow("RegDeleteKeyW")) return faultCode();
    if (!subKey || !*subKey) return ppc::kernel::refusal(ERROR_INVALID_PARAMETER, "no subkey");
    Target target;
    if (const LONG error = locate(key, subKey, &target); error != ERROR_SUCCESS) return error;
    if (!findKey(*target.hive, target.path)) return ppc::kernel::refusal(ERROR_FILE_NOT_FOUND, "no key of that name");
    Key next = *target.hive;
    const std::u16string name = target.path.back();
    target.path.pop_back();
    findKey(next, target.path)->removeSubkey(name);
    return commitHive(std::move(next));
}

LONG WINAPI RegCloseKey(HKEY key) {
    if (ppc::kernel::failNow("RegCloseKey")) return faultCode();
    // Closing a predefined key is allowed and does nothing.
    if (isPredefinedKey(key)) return ERROR_SUCCESS;
    if (ppc::handles().remove(key, ppc::ObjectKind::RegistryKey)) return ERROR_SUCCESS;
    return ppc::kernel::handleRefusal(ERROR_INVALID_HANDLE, key, ppc::ObjectKind::RegistryKey);
}
