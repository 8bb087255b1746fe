// The settings in the registry: defaults, unusable values, and what saving leaves in user.reg.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <windows.h>

#include "core/faults.h"
#include "core/runtime.h"
#include "registry/run_state.h"
#include "settings/settings_store.h"
#include "support/device_store_root.h"
#include "support/le_bytes.h"
#include "support/temp_dir.h"

namespace {

using testing_support::readFile;
using testing_support::TempDir;

constexpr WCHAR KEY[] = u"Software\\quelbar\\Vornik";

void setValue(LPCWSTR name, DWORD type, const std::vector<BYTE>& data) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, KEY, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size())), ERROR_SUCCESS);
    RegCloseKey(key);
}

void setNumber(LPCWSTR name, DWORD value) {
    std::vector<BYTE> bytes;
    testing_support::putDword(bytes, value);
    setValue(name, REG_DWORD, bytes);
}

struct Loaded {
    unsigned holes;
    unsigned colours;
    int noDuplicates;
    bool operator==(const Loaded&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Loaded& loaded) {
    return out << "{" << loaded.holes << " holes, " << loaded.colours << " colours, flag " << loaded.noDuplicates
               << "}";
}

// Each test has a device store of its own, and the registry is read from it afresh.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string problem;
        ASSERT_TRUE(testing_support::useDeviceRoot(root_.path(), &problem)) << problem;
        ppc::registry::tearDown();
        // Something else than any default, so that loading is seen to assign every setting.
        g_holeCount = 0;
        g_colorCount = 0;
        g_noDuplicates = 77;
    }
    void TearDown() override {
        ppc::faults::clear();
        ppc::registry::tearDown();
    }

    Loaded load() {
        loadSettings();
        return {getHoleCount(), getColorCount(), getNoDuplicates()};
    }
    std::filesystem::path hive() const { return root_ / "user.reg"; }

    TempDir root_;
};

TEST_F(SettingsStoreTest, TheFirstRunTakesTheDefaultsAndCreatesNothing) {
    EXPECT_EQ(load(), (Loaded{3, 6, 1}));
    DWORD buffer = 0;
    EXPECT_FALSE(readSettingValue(u"NBTrous", &buffer));
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, KEY, 0, KEY_ALL_ACCESS, &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(SettingsStoreTest, AMissingValueTakesOnlyItsOwnDefault) {
    setNumber(u"NBTrous", 5);
    setNumber(u"SansDoublons", 0);
    EXPECT_EQ(load(), (Loaded{5, 6, 0}));
}

TEST_F(SettingsStoreTest, ValuesThatAreNotFourByteNumbers) {
    struct Case {
        const char* what;
        DWORD type;
        std::vector<BYTE> data;
        unsigned holes;
    } cases[] = {
        {"an 8-byte number is unreadable", REG_QWORD, {4, 0, 0, 0, 0, 0, 0, 0}, 3},
        {"8 bytes of binary are unreadable", REG_BINARY, {5, 0, 0, 0, 0, 0, 0, 0}, 3},
        {"4 bytes of binary are a little-endian number", REG_BINARY, {5, 0, 0, 0}, 5},
        {"4 bytes of no type are a number too", REG_NONE, {4, 0, 0, 0}, 4},
        {"a shorter value fills only its bytes", REG_BINARY, {4}, 4},
    };
    for (const Case& c : cases) {
        setValue(u"NBTrous", c.type, c.data);
        setNumber(u"NBCouleurs", 8);
        setNumber(u"SansDoublons", 0);
        EXPECT_EQ(load(), (Loaded{c.holes, 8, 0})) << c.what;
    }
}

TEST_F(SettingsStoreTest, TheBufferIsClearedBeforeEachRead) {
    // The first read leaves high bytes in the buffer; the short values after it must not see them.
    setNumber(u"NBTrous", 0x00010004);
    setValue(u"NBCouleurs", REG_BINARY, {7});
    setValue(u"SansDoublons", REG_BINARY, {0});
    EXPECT_EQ(load(), (Loaded{3, 7, 0}));
}

TEST_F(SettingsStoreTest, ACountOutsideWhatTheGameAllowsTakesItsDefault) {
    struct Case {
        LPCWSTR name;
        DWORD stored;
        Loaded expected;
    } cases[] = {
        {u"NBTrous", 0, {3, 8, 0}},          {u"NBTrous", 2, {3, 8, 0}},    {u"NBTrous", 3, {3, 8, 0}},
        {u"NBTrous", 5, {5, 8, 0}},          {u"NBTrous", 6, {3, 8, 0}},    {u"NBTrous", 0x10004, {3, 8, 0}},
        {u"NBTrous", 0xFFFFFFFF, {3, 8, 0}}, {u"NBCouleurs", 0, {4, 6, 0}}, {u"NBCouleurs", 5, {4, 6, 0}},
        {u"NBCouleurs", 6, {4, 6, 0}},       {u"NBCouleurs", 9, {4, 9, 0}}, {u"NBCouleurs", 10, {4, 6, 0}},
        {u"NBCouleurs", 0x10007, {4, 6, 0}},
    };
    for (const Case& c : cases) {
        setNumber(u"NBTrous", 4);
        setNumber(u"NBCouleurs", 8);
        setNumber(u"SansDoublons", 0);
        setNumber(c.name, c.stored);
        EXPECT_EQ(load(), c.expected) << std::string(c.name, c.name + std::char_traits<WCHAR>::length(c.name))
                                      << " stored as " << c.stored;
    }
}

TEST_F(SettingsStoreTest, TheFlagIsKeptAsStored) {
    for (DWORD stored : {0u, 1u, 0x12345678u, 0xFFFFFFFFu}) {
        setNumber(u"SansDoublons", stored);
        EXPECT_EQ(load().noDuplicates, static_cast<int>(stored));
    }
}

TEST_F(SettingsStoreTest, SavingLeavesTheThreeNumbersInUserReg) {
    g_holeCount = 4;
    g_colorCount = 8;
    g_noDuplicates = 0;
    saveSettings();
    const std::string text = readFile(hive());
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\quelbar\\Vornik]"), std::string::npos) << text;
    EXPECT_NE(text.find("\"NBTrous\"=dword:00000004"), std::string::npos) << text;
    EXPECT_NE(text.find("\"NBCouleurs\"=dword:00000008"), std::string::npos) << text;
    EXPECT_NE(text.find("\"SansDoublons\"=dword:00000000"), std::string::npos) << text;
    // The next start reads them back.
    ppc::registry::tearDown();
    EXPECT_EQ(load(), (Loaded{4, 8, 0}));
}

TEST_F(SettingsStoreTest, AFailedWriteDoesNotStopTheNextOne) {
    g_holeCount = 5;
    g_colorCount = 9;
    g_noDuplicates = 1;
    ASSERT_TRUE(ppc::faults::configure("RegSetValueExW#1=1013"));
    saveSettings();
    ppc::faults::clear();
    DWORD buffer = 0;
    EXPECT_FALSE(readSettingValue(u"NBTrous", &buffer));
    EXPECT_TRUE(readSettingValue(u"NBCouleurs", &buffer));
    EXPECT_EQ(buffer, 9u);
    EXPECT_TRUE(readSettingValue(u"SansDoublons", &buffer));
    EXPECT_EQ(buffer, 1u);
}

TEST_F(SettingsStoreTest, AStoreThatCannotBeUsedGivesTheDefaultsAndWritesNothing) {
    ppc::runtime().deviceUsable = false;
    EXPECT_EQ(load(), (Loaded{3, 6, 1}));
    EXPECT_FALSE(writeSettingValue(u"NBTrous", 4));
    saveSettings();
    ppc::runtime().deviceUsable = true;
    EXPECT_FALSE(std::filesystem::exists(hive()));
}

}  // namespace
