// The registry calls on values: reading, setting and removing them.
#include <cstring>

#include <windows.h>

#include "hive_store.h"
#include "hive_text.h"
#include "kernel/failure.h"
#include "kernel/fault_point.h"
#include "key_handles.h"

namespace {

using namespace ppc::registry;

LONG faultCode() {
    return static_cast<LONG>(GetLastError());
}

// The key a handle designates in the current hive, once the handle may do what `needed` asks.
LONG openedKey(HKEY key, REGSAM needed, KeyPath* path, const Key** hive, const Key** found,
               ppc::trace::Site site = {}) {
    REGSAM access = 0;
    LONG error = resolveKeyHandle(key, path, &access, site);
    if (error != ERROR_SUCCESS) return error;
    if (!allows(access, needed)) return ppc::kernel::refusal(ERROR_ACCESS_DENIED, "a handle not opened for that", site);
    *hive = currentHive(&error, site);
    if (!*hive) return error;
    *found = findKey(**hive, *path);
    return *found ? ERROR_SUCCESS : ppc::kernel::refusal(ERROR_KEY_DELETED, nullptr, site);
}

std::u16string_view nameOf(LPCWSTR valueName) {
    return valueName ? std::u16string_view(valueName) : std::u16string_view();
}

}  // namespace

LONG WINAPI RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                             LPDWORD dataSize) {
    if (ppc::kernel::failNow("RegQueryValueExW")) return faultCode();
    if (reserved || (data && !dataSize)) return ppc::kernel::refusal(ERROR_INVALID_PARAMETER);
    KeyPath path;
    const Key* hive = nullptr;
    const Key* found = nullptr;
    const LONG error = openedKey(key, KEY_QUERY_VALUE, &path, &hive, &found);
    if (error != ERROR_SUCCESS) return error;
    const Value* value = found->findValue(nameOf(valueName));
    if (!value) return ppc::kernel::refusal(ERROR_FILE_NOT_FOUND, "no value of that name");
    if (type) *type = value->type;
    const auto size = static_cast<DWORD>(value->data.size());
    if (data) {
        // Too small: the size it needs, and the buffer left as it was.
        if (*dataSize < size) {
            *dataSize = size;
            return ppc::kernel::refusal(ERROR_MORE_DATA, "the value is larger than the buffer");
        }
        if (size != 0) std::memcpy(data, value->data.data(), size);
    }
    if (dataSize) *dataSize = size;
    return ERROR_SUCCESS;
}

LONG WINAPI RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD dataSize) {
    if (ppc::kernel::failNow("RegSetValueExW")) return faultCode();
    const std::u16string_view name = nameOf(valueName);
    if (reserved != 0 || (!data && dataSize != 0) || dataSize > kMaxValueBytes || name.size() > kMaxValueNameLength ||
        !isWritableName(name)) {
        return ppc::kernel::refusal(ERROR_INVALID_PARAMETER);
    }
    KeyPath path;
    const Key* hive = nullptr;
    const Key* found = nullptr;
    const LONG error = openedKey(key, KEY_SET_VALUE, &path, &hive, &found);
    if (error != ERROR_SUCCESS) return error;
    std::vector<BYTE> bytes(data, data + dataSize);
    Key next = *hive;
    if (!findKey(next, path)->setValue(name, type, std::move(bytes))) return ERROR_SUCCESS;
    return commitHive(std::move(next));
}

LONG WINAPI RegDeleteValueW(HKEY key, LPCWSTR valueName) {
    if (ppc::kernel::failNow("RegDeleteValueW")) return faultCode();
    KeyPath path;
    const Key* hive = nullptr;
    const Key* found = nullptr;
    const LONG error = openedKey(key, KEY_SET_VALUE, &path, &hive, &found);
    if (error != ERROR_SUCCESS) return error;
    if (!found->findValue(nameOf(valueName)))
        return ppc::kernel::refusal(ERROR_FILE_NOT_FOUND, "no value of that name");
    Key next = *hive;
    findKey(next, path)->removeValue(nameOf(valueName));
    return commitHive(std::move(next));
}
