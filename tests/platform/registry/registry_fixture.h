// A device root of its own for each registry test, with the hive read afresh from it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <windows.h>

#include "platform/kernel/device_root.h"
#include "registry/run_state.h"
#include "support/le_bytes.h"

namespace testing_support {

constexpr const char16_t* kGameKey = u"Software\\quelbar\\Vornik";

// A text as REG_SZ data: UTF-16 little-endian, with its terminating zero unless told otherwise.
inline std::vector<BYTE> utf16Bytes(std::u16string_view text, bool terminated = true) {
    std::vector<BYTE> bytes;
    putUnits(bytes, text);
    if (terminated) bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

class RegistryTest : public ::testing::Test {
protected:
    RegistryTest() { ppc::registry::tearDown(); }
    ~RegistryTest() override { ppc::registry::tearDown(); }
    void SetUp() override { ASSERT_TRUE(device.prepared()) << device.problem(); }

    std::filesystem::path hiveFile() const { return device / "user.reg"; }

    // The program's own key, made as its settings store makes it.
    HKEY createGameKey(REGSAM access = KEY_ALL_ACCESS) {
        HKEY key = nullptr;
        DWORD disposition = 0;
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kGameKey, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                                  &key, &disposition),
                  ERROR_SUCCESS);
        return key;
    }

    static LONG setNumber(HKEY key, const char16_t* name, DWORD value) {
        return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    }

    // The 4-byte value under the program's key, as its settings store reads it.
    static LONG readNumber(const char16_t* name, DWORD* value) {
        HKEY key = nullptr;
        LONG result = RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\quelbar\\Vornik", 0, KEY_ALL_ACCESS, &key);
        if (result != ERROR_SUCCESS) return result;
        DWORD type = 0;
        DWORD size = sizeof *value;
        result = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
        RegCloseKey(key);
        return result;
    }

    DeviceRoot device;
};

}  // namespace testing_support
