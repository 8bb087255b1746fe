// Loading and saving the settings under the program's registry key, with their defaults.
#include "settings/settings_store.h"

#include "settings/count_ranges.h"

namespace {

// What the settings are before they are loaded, and when their values are missing or out of range.
constexpr WORD DEFAULT_HOLE_COUNT = 3;
constexpr WORD DEFAULT_COLOR_COUNT = 6;
constexpr int DEFAULT_NO_DUPLICATES = 1;

constexpr WCHAR SETTINGS_KEY[] = u"Software\\quelbar\\Vornik";
constexpr WCHAR HOLE_COUNT_VALUE[] = u"NBTrous";
constexpr WCHAR COLOR_COUNT_VALUE[] = u"NBCouleurs";
constexpr WCHAR NO_DUPLICATES_VALUE[] = u"SansDoublons";

// Only what the Options dialog allows: a game cannot be drawn with anything else.
WORD readCount(LPCWSTR name, DWORD* buffer, CountRange range, WORD fallback) {
    if (!readSettingValue(name, buffer) || !range.holds(*buffer)) return fallback;
    return static_cast<WORD>(*buffer);
}

}  // namespace

WORD g_holeCount = DEFAULT_HOLE_COUNT;
WORD g_colorCount = DEFAULT_COLOR_COUNT;
int g_noDuplicates = DEFAULT_NO_DUPLICATES;

bool readSettingValue(LPCWSTR name, DWORD* buffer) {
    // A value shorter than 4 bytes fills only its own bytes; the rest must not be stale.
    *buffer = 0;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, SETTINGS_KEY, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
        return false;
    }
    DWORD type = 0;
    DWORD size = sizeof *buffer;
    const LONG result = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

bool writeSettingValue(LPCWSTR name, DWORD value) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, SETTINGS_KEY, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &key, &disposition) != ERROR_SUCCESS) {
        return false;
    }
    const LONG result = RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

void loadSettings() {
    DWORD buffer = 0;
    g_holeCount = readCount(HOLE_COUNT_VALUE, &buffer, HOLE_COUNT_RANGE, DEFAULT_HOLE_COUNT);
    g_colorCount = readCount(COLOR_COUNT_VALUE, &buffer, COLOR_COUNT_RANGE, DEFAULT_COLOR_COUNT);
    g_noDuplicates = readSettingValue(NO_DUPLICATES_VALUE, &buffer) ? static_cast<int>(buffer) : DEFAULT_NO_DUPLICATES;
}

void saveSettings() {
    // A failed write does not stop the next one.
    writeSettingValue(HOLE_COUNT_VALUE, g_holeCount);
    writeSettingValue(COLOR_COUNT_VALUE, g_colorCount);
    writeSettingValue(NO_DUPLICATES_VALUE, static_cast<DWORD>(g_noDuplicates));
}

unsigned int getHoleCount() {
    return g_holeCount;
}

unsigned int getColorCount() {
    return g_colorCount;
}

int getNoDuplicates() {
    return g_noDuplicates;
}
