// user.reg on disk: the text a change writes, a hand-edited hive, a damaged one, a failed write.
// Sources: the layer's own: HKEY_CURRENT_USER kept in user.reg, written at once and aside, set aside when it cannot be
// read; the registry editor's export format is documented.
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <windows.h>

#include "core/faults.h"
#include "core/runtime.h"
#include "core/utf.h"
#include "platform/registry/registry_fixture.h"
#include "registry/hive_store.h"
#include "registry/hive_text.h"
#include "registry/run_state.h"
#include "support/le_bytes.h"

namespace {

using testing_support::readFile;
using testing_support::RegistryTest;
using testing_support::TempDir;
using testing_support::writeFile;

using testing_support::kGameKey;
using testing_support::utf16Bytes;

const std::string kSettingsHive =
    "Windows Registry Editor Version 5.00\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\quelbar\\Vornik]\n"
    "\"NBTrous\"=dword:00000004\n"
    "\"NBCouleurs\"=dword:00000008\n"
    "\"SansDoublons\"=dword:00000001\n"
    "\n";

// A person's edit: comments, blank lines, CRLF, spaces in odd places, other cases, continued hex.
const std::string kHandEditedHive =
    "Windows Registry Editor Version 5.00\r\n"
    "; réglages du jeu, modifiés à la main\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\quelbar\\Vornik]\r\n"
    "  \"NBTrous\" = dword:00000005\r\n"
    "\"NBCouleurs\"=DWORD:9   ; neuf couleurs\r\n"
    "\r\n"
    "\r\n"
    "[hkey_current_user\\SOFTWARE\\Quelbar\\VORNIK]\r\n"
    "\"SansDoublons\"=dword:00000000\r\n"
    "\"Joueur\"=\"Zoé \\\"la rapide\\\" C:\\\\Jeux\"\r\n"
    "\"Octets\"=hex: 01, 02,\\\r\n"
    "    FF ,\\\r\n"
    "  0a\r\n"
    "\"Liste\"=hex(7):61,00,00,00,00,00\r\n"
    "@=\"défaut\"\r\n";

std::string utf16WithByteOrderMark(const std::string& utf8) {
    std::string bytes = "\xFF\xFE";
    testing_support::putUnits(bytes, ppc::fromUtf8(utf8));
    return bytes;
}

std::vector<BYTE> queryBytes(const char16_t* name, DWORD* type) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kGameKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    DWORD size = 0;
    RegQueryValueExW(key, name, nullptr, type, nullptr, &size);
    std::vector<BYTE> bytes(size);
    RegQueryValueExW(key, name, nullptr, type, bytes.data(), &size);
    RegCloseKey(key);
    return bytes;
}

class HiveFile : public RegistryTest {
protected:
    void saveSettings(DWORD holes, DWORD colours, DWORD noDuplicates) {
        HKEY key = createGameKey();
        EXPECT_EQ(setNumber(key, u"NBTrous", holes), ERROR_SUCCESS);
        EXPECT_EQ(setNumber(key, u"NBCouleurs", colours), ERROR_SUCCESS);
        EXPECT_EQ(setNumber(key, u"SansDoublons", noDuplicates), ERROR_SUCCESS);
        RegCloseKey(key);
    }
};

TEST_F(HiveFile, AChangeIsWrittenAtOnceAsAPersonExpectsToReadIt) {
    HKEY key = createGameKey();
    ASSERT_EQ(setNumber(key, u"NBTrous", 4), ERROR_SUCCESS);
    EXPECT_NE(readFile(hiveFile()).find("\"NBTrous\"=dword:00000004\n"), std::string::npos)
        << "before the key is closed";
    ASSERT_EQ(setNumber(key, u"NBCouleurs", 8), ERROR_SUCCESS);
    ASSERT_EQ(setNumber(key, u"SansDoublons", 1), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(readFile(hiveFile()), kSettingsHive);
    EXPECT_FALSE(std::filesystem::exists(device / "user.reg.tmp"));
}

TEST_F(HiveFile, OtherTypesAreWrittenInTheEditorsForms) {
    HKEY key = createGameKey();
    const std::vector<BYTE> name = utf16Bytes(u"Zoé \"la rapide\" C:\\Jeux");
    const std::vector<BYTE> list = {'a', 0, 0, 0, 0, 0};
    std::vector<BYTE> longBinary(40);
    for (std::size_t i = 0; i < longBinary.size(); ++i) longBinary[i] = static_cast<BYTE>(i);
    ASSERT_EQ(RegSetValueExW(key, u"Joueur", 0, REG_SZ, name.data(), static_cast<DWORD>(name.size())), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, u"Liste", 0, REG_MULTI_SZ, list.data(), static_cast<DWORD>(list.size())),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, u"Long", 0, REG_BINARY, longBinary.data(), 40), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, u"Court", 0, REG_DWORD, list.data(), 2), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(readFile(hiveFile()),
              "Windows Registry Editor Version 5.00\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\quelbar\\Vornik]\n"
              "\"Joueur\"=\"Zoé \\\"la rapide\\\" C:\\\\Jeux\"\n"
              "\"Liste\"=hex(7):61,00,00,00,00,00\n"
              "\"Long\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\\\n"
              "  16,17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27\n"
              "\"Court\"=hex(4):61,00\n"
              "\n");
}

TEST_F(HiveFile, AHandEditedHiveReadsBackInBothEncodings) {
    for (const std::string& bytes : {kHandEditedHive, utf16WithByteOrderMark(kHandEditedHive)}) {
        SCOPED_TRACE(bytes.substr(0, 2) == "\xFF\xFE" ? "UTF-16" : "UTF-8");
        ppc::registry::tearDown();
        writeFile(hiveFile(), bytes);
        DWORD value = 0;
        EXPECT_EQ(readNumber(u"NBTrous", &value), ERROR_SUCCESS);
        EXPECT_EQ(value, 5u);
        EXPECT_EQ(readNumber(u"NBCouleurs", &value), ERROR_SUCCESS);
        EXPECT_EQ(value, 9u);
        EXPECT_EQ(readNumber(u"SansDoublons", &value), ERROR_SUCCESS);
        EXPECT_EQ(value, 0u);
        DWORD type = 0;
        EXPECT_EQ(queryBytes(u"Joueur", &type), utf16Bytes(u"Zoé \"la rapide\" C:\\Jeux"));
        EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
        EXPECT_EQ(queryBytes(u"Octets", &type), (std::vector<BYTE>{0x01, 0x02, 0xFF, 0x0A}));
        EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
        EXPECT_EQ(queryBytes(u"Liste", &type), (std::vector<BYTE>{'a', 0, 0, 0, 0, 0}));
        EXPECT_EQ(type, static_cast<DWORD>(REG_MULTI_SZ));
        EXPECT_EQ(queryBytes(nullptr, &type), utf16Bytes(u"défaut"));
        EXPECT_FALSE(std::filesystem::exists(device / "user.reg.bad"));
    }
}

TEST_F(HiveFile, ADamagedHiveIsSetAsideWithOneLineAndTheRegistryStartsEmpty) {
    const std::string damaged[] = {
        "nonsense",
        std::string("\x89PNG\r\n\x1a\n\0\0\0", 11),
        kSettingsHive + "\"NBTrous\"=dword:123456789\n",
        kSettingsHive + "\"Octets\"=hex:01,zz\n",
        kSettingsHive + "[HKEY_LOCAL_MACHINE\\Software]\n",
        kSettingsHive + "\"Texte\"=\"sans fin\n",
        "\xFF\xFE\x41",
    };
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes.substr(0, 20));
        ppc::registry::tearDown();
        std::filesystem::remove(device / "user.reg.bad");
        writeFile(hiveFile(), bytes);
        ::testing::internal::CaptureStderr();
        DWORD value = 0;
        EXPECT_EQ(readNumber(u"NBTrous", &value), ERROR_FILE_NOT_FOUND);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(readFile(device / "user.reg.bad"), bytes);
        EXPECT_FALSE(std::filesystem::exists(hiveFile()));
        EXPECT_NE(errors.find("user.reg.bad"), std::string::npos) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        // The next change starts a fresh hive.
        saveSettings(4, 8, 1);
        EXPECT_EQ(readFile(hiveFile()), kSettingsHive);
    }
}

// No hive at all, and never waited on: set aside as a damaged one is, so that the start goes on.
TEST_F(HiveFile, AFifoOrALinkInPlaceOfTheHiveIsSetAsideWithoutWaitingOrFollowing) {
    testing_support::TempDir outside;
    writeFile(outside / "user.reg", kSettingsHive);
    const std::function<void()> places[] = {
        [&] { ASSERT_EQ(::mkfifo(hiveFile().c_str(), 0600), 0); },
        [&] { std::filesystem::create_symlink(outside / "user.reg", hiveFile()); },
    };
    for (const auto& place : places) {
        ppc::registry::tearDown();
        std::filesystem::remove(device / "user.reg.bad");
        place();
        ::testing::internal::CaptureStderr();
        DWORD value = 0;
        EXPECT_EQ(readNumber(u"NBTrous", &value), ERROR_FILE_NOT_FOUND);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(hiveFile())));
        const auto aside = std::filesystem::symlink_status(device / "user.reg.bad").type();
        EXPECT_TRUE(aside == std::filesystem::file_type::fifo || aside == std::filesystem::file_type::symlink);
        EXPECT_EQ(readFile(outside / "user.reg"), kSettingsHive) << "never written through";
    }
}

TEST_F(HiveFile, AFailedWriteLeavesTheOldHiveWholeOnDiskAndInMemory) {
    saveSettings(3, 6, 1);
    const std::string before = readFile(hiveFile());
    const struct {
        const char* fault;
        LONG result;
    } cases[] = {
        {"HiveRename=0x70", ERROR_DISK_FULL},
        {"HiveWrite=1013", ERROR_CANTWRITE},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.fault);
        HKEY key = createGameKey();
        ASSERT_TRUE(ppc::faults::configure(test.fault));
        EXPECT_EQ(setNumber(key, u"NBTrous", 5), test.result);
        EXPECT_EQ(RegDeleteValueW(key, u"NBCouleurs"), test.result);
        HKEY created = nullptr;
        EXPECT_EQ(RegCreateKeyExW(key, u"Neuve", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created, nullptr),
                  test.result);
        EXPECT_EQ(created, nullptr);
        ppc::faults::clear();
        RegCloseKey(key);
        EXPECT_EQ(readFile(hiveFile()), before);
        EXPECT_FALSE(std::filesystem::exists(device / "user.reg.tmp"));
        // What the registry answers is what the file holds.
        DWORD value = 0;
        EXPECT_EQ(readNumber(u"NBTrous", &value), ERROR_SUCCESS);
        EXPECT_EQ(value, 3u);
        EXPECT_EQ(readNumber(u"NBCouleurs", &value), ERROR_SUCCESS);
        EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\quelbar\\Vornik\\Neuve", 0, KEY_READ, &created),
                  ERROR_FILE_NOT_FOUND);
    }
}

TEST_F(HiveFile, AFullDiskLeavesTheOldHiveWhole) {
    saveSettings(3, 6, 1);
    const std::string before = readFile(hiveFile());
    HKEY key = createGameKey();
    const std::vector<BYTE> large(4096, 0x5A);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = before.size() + 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const LONG result = RegSetValueExW(key, u"Grand", 0, REG_BINARY, large.data(), static_cast<DWORD>(large.size()));
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(result, ERROR_DISK_FULL);
    EXPECT_EQ(readFile(hiveFile()), before);
    DWORD type = 0;
    EXPECT_TRUE(queryBytes(u"Grand", &type).empty());
    RegCloseKey(key);
}

TEST_F(HiveFile, AMegabyteValueIsValidDataAndReadsBackFromTheFile) {
    std::vector<BYTE> megabyte(1 << 20);
    std::mt19937 random(7);
    for (BYTE& byte : megabyte) byte = static_cast<BYTE>(random());
    HKEY key = createGameKey();
    ASSERT_EQ(RegSetValueExW(key, u"Image", 0, REG_BINARY, megabyte.data(), static_cast<DWORD>(megabyte.size())),
              ERROR_SUCCESS);
    RegCloseKey(key);
    ppc::registry::tearDown();
    DWORD type = 0;
    EXPECT_EQ(queryBytes(u"Image", &type), megabyte);
    EXPECT_FALSE(std::filesystem::exists(device / "user.reg.bad"));
}

TEST_F(HiveFile, ForgettingTheHiveReadsTheFileOfTheCurrentRootAgain) {
    saveSettings(3, 6, 1);
    writeFile(hiveFile(), kSettingsHive);
    DWORD value = 0;
    EXPECT_EQ(readNumber(u"NBTrous", &value), ERROR_SUCCESS);
    EXPECT_EQ(value, 3u) << "read once, on first use";
    ppc::registry::tearDown();
    EXPECT_EQ(readNumber(u"NBTrous", &value), ERROR_SUCCESS);
    EXPECT_EQ(value, 4u);

    // Another run on another root sees that root's hive only.
    TempDir other;
    std::string problem;
    ASSERT_TRUE(ppc::kernel::prepareDeviceStore(other / "device", &problem)) << problem;
    ppc::registry::tearDown();
    EXPECT_EQ(readNumber(u"NBTrous", &value), ERROR_FILE_NOT_FOUND);
    ASSERT_TRUE(ppc::kernel::prepareDeviceStore(device.root(), &problem)) << problem;
}

// Whatever the registry writes, it reads back: a change whose text would be larger than the reader
// takes is refused, the file and the registry left as they were, and a hive written at the very
// limit reads back whole.
class HiveAtTheLimit : public HiveFile {
protected:
    static constexpr const char* kHead =
        "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Grand]\n";

    // `piece` `count` times, by doubling: megabytes of it are made in a few steps.
    static std::string repeated(const std::string& piece, std::size_t count) {
        std::string text = piece;
        while (text.size() < piece.size() * count) text += text;
        text.resize(piece.size() * count);
        return text;
    }

    static std::string textLine(const std::string& name, std::size_t length, const std::string& character) {
        return "\"" + name + "\"=\"" + (length ? repeated(character, length) : "") + "\"\n";
    }

    // A REG_SZ of `length` times 'z' under the big key.
    static LONG setText(const char16_t* name, std::size_t length) {
        HKEY key = nullptr;
        LONG result = RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Grand", 0, KEY_ALL_ACCESS, &key);
        if (result != ERROR_SUCCESS) return result;
        const std::vector<BYTE> data = utf16Bytes(std::u16string(length, u'z'));
        result = RegSetValueExW(key, name, 0, REG_SZ, data.data(), static_cast<DWORD>(data.size()));
        RegCloseKey(key);
        return result;
    }

    static std::size_t bytesOf(const char16_t* name) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Grand", 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
        DWORD size = 0;
        RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &size);
        RegCloseKey(key);
        return size;
    }
};

TEST_F(HiveAtTheLimit, AHiveWrittenAtTheLimitReadsBackAndOneByteMoreIsRefused) {
    constexpr std::size_t kLast = 10;  // the length of the value that brings the hive to the limit
    const std::string last = textLine("Z", kLast, "z");
    std::string lines;
    // The values a person's other programs keep, as the writer writes them, leaving room for the last.
    std::size_t room = ppc::registry::kMaxHiveBytes - std::string(kHead).size() - 1 - last.size();
    for (int i = 0; room > 0; ++i) {
        const std::string name = "V" + std::to_string(i);
        const std::size_t overhead = textLine(name, 0, "a").size();
        const std::size_t length = std::min<std::size_t>(room - overhead, 8'000'000);
        lines += textLine(name, length, "a");
        room -= overhead + length;
    }
    writeFile(hiveFile(), kHead + lines + "\n");

    ASSERT_EQ(setText(u"Z", kLast), ERROR_SUCCESS);
    const std::string atTheLimit = readFile(hiveFile());
    ASSERT_EQ(atTheLimit.size(), ppc::registry::kMaxHiveBytes);
    EXPECT_TRUE(atTheLimit == kHead + lines + last + "\n") << "written as it was read, the new value last";
    EXPECT_EQ(setText(u"Z", kLast + 1), ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(bytesOf(u"Z"), (kLast + 1) * 2) << "the registry kept what the file holds";
    EXPECT_TRUE(readFile(hiveFile()) == atTheLimit) << "the file is unchanged";
    ppc::registry::tearDown();
    EXPECT_EQ(bytesOf(u"Z"), (kLast + 1) * 2) << "the hive at the limit reads back";
    EXPECT_EQ(bytesOf(u"V0"), 8'000'001u * 2);
    EXPECT_FALSE(std::filesystem::exists(device / "user.reg.bad"));
}

// Two hives the reader takes whose text the writer would make larger than it takes: compact hex
// (one digit a byte, no line breaks) and UTF-16 text above U+07FF, three bytes a character in UTF-8.
TEST_F(HiveAtTheLimit, AHiveThatWouldGrowPastTheLimitWhenWrittenRefusesTheChange) {
    std::string compactHex = kHead;
    for (int i = 0; i < 4; ++i) {
        compactHex += "\"H" + std::to_string(i) + "\"=hex:0" + repeated(",0", 6'000'000 - 1) + "\n";
    }
    std::string wideText = kHead;
    for (int i = 0; i < 3; ++i) wideText += textLine("T" + std::to_string(i), 8'000'000, "\xE4\xB8\xAD");
    const struct {
        const char* name;
        std::string file;
        const char16_t* value;
        std::size_t bytes;
    } cases[] = {
        {"compact hex", compactHex, u"H3", 6'000'000},
        {"UTF-16 text", utf16WithByteOrderMark(wideText), u"T2", 8'000'001 * 2},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_LT(test.file.size(), ppc::registry::kMaxHiveBytes);
        writeFile(hiveFile(), test.file);
        ppc::registry::tearDown();
        ASSERT_EQ(bytesOf(test.value), test.bytes) << "the reader takes it";
        EXPECT_EQ(setText(u"Z", 1), ERROR_NOT_ENOUGH_MEMORY);
        EXPECT_EQ(bytesOf(u"Z"), 0u) << "the registry kept what the file holds";
        EXPECT_TRUE(readFile(hiveFile()) == test.file) << "the file is unchanged";
        ppc::registry::tearDown();
        EXPECT_EQ(bytesOf(test.value), test.bytes);
        EXPECT_FALSE(std::filesystem::exists(device / "user.reg.bad"));
    }
}

}  // namespace
