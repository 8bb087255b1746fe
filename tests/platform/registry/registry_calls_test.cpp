// Conformance of the registry calls: keys, values, sizes, access, handles and faults.
// Sources: documented behaviour, unless a test says otherwise; an error code that the call's documentation does not
// name is the layer's choice, the system code that means that failure.
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <windows.h>

#include "core/faults.h"
#include "core/handle_table.h"
#include "core/runtime.h"
#include "core/utf.h"
#include "platform/registry/registry_fixture.h"

namespace {

using testing_support::readFile;
using testing_support::RegistryTest;

using testing_support::kGameKey;

class RegistryCalls : public RegistryTest {};

// The layer's choice: the key's handle is set to null when the call fails.
TEST_F(RegistryCalls, OpeningAMissingKeyFailsAndCreatesNothing) {
    HKEY key = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kGameKey, 0, KEY_ALL_ACCESS, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
    DWORD value = 0;
    EXPECT_EQ(readNumber(u"NBTrous", &value), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(std::filesystem::exists(hiveFile()));
}

// The program's need: its own key and values. Documented: the two dispositions, names compared without case.
TEST_F(RegistryCalls, TheSettingsGoInAndComeBackAsTheProgramUsesThem) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kGameKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                              &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    EXPECT_EQ(setNumber(key, u"NBTrous", 4), ERROR_SUCCESS);
    EXPECT_EQ(setNumber(key, u"NBCouleurs", 8), ERROR_SUCCESS);
    EXPECT_EQ(setNumber(key, u"SansDoublons", 0), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\Quelbar\\VORNIK", 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    RegCloseKey(key);
    const struct {
        const char16_t* name;
        DWORD value;
    } expected[] = {{u"NBTrous", 4}, {u"nbcouleurs", 8}, {u"SANSDOUBLONS", 0}};
    for (const auto& test : expected) {
        DWORD value = 0xFFFF;
        EXPECT_EQ(readNumber(test.name, &value), ERROR_SUCCESS);
        EXPECT_EQ(value, test.value);
    }
}

struct QueryCase {
    const char* what;
    const char16_t* name;
    bool withData;
    DWORD bufferSize;
    LONG result;
    DWORD sizeAfter;
    DWORD type;
    std::vector<BYTE> bufferAfter;  // the first bytes of the buffer
};

// Documented: ERROR_MORE_DATA with the size needed, the size alone without a buffer. The layer's choice: a buffer too
// small and the type of a missing value are left untouched.
TEST_F(RegistryCalls, QueriesReportTypeAndSizeAndNeverOverrunTheBuffer) {
    HKEY key = createGameKey();
    const BYTE eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const BYTE four[4] = {0x2A, 0, 0, 0};
    const BYTE text[] = {'o', 0, 'k', 0, 0, 0};
    ASSERT_EQ(RegSetValueExW(key, u"Huit", 0, REG_BINARY, eight, 8), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, u"Quatre", 0, REG_BINARY, four, 4), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, u"Texte", 0, REG_SZ, text, sizeof text), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, u"Vide", 0, REG_NONE, nullptr, 0), ERROR_SUCCESS);
    constexpr BYTE U = 0xCC;  // untouched
    const QueryCase cases[] = {
        {"8 bytes into 4", u"Huit", true, 4, ERROR_MORE_DATA, 8, REG_BINARY, {U, U, U, U}},
        {"8 bytes into 8", u"Huit", true, 8, ERROR_SUCCESS, 8, REG_BINARY, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"the size alone", u"Huit", false, 0, ERROR_SUCCESS, 8, REG_BINARY, {U}},
        {"4 binary bytes as a number", u"quatre", true, 4, ERROR_SUCCESS, 4, REG_BINARY, {0x2A, 0, 0, 0, U}},
        {"text into a large buffer", u"TEXTE", true, 16, ERROR_SUCCESS, 6, REG_SZ, {'o', 0, 'k', 0, 0, 0, U}},
        {"no data", u"Vide", true, 4, ERROR_SUCCESS, 0, REG_NONE, {U}},
        {"a missing value", u"Absent", true, 4, ERROR_FILE_NOT_FOUND, 4, 0xEE, {U}},
        {"the missing default value", nullptr, true, 4, ERROR_FILE_NOT_FOUND, 4, 0xEE, {U}},
    };
    for (const QueryCase& test : cases) {
        SCOPED_TRACE(test.what);
        BYTE buffer[16];
        std::memset(buffer, U, sizeof buffer);
        DWORD size = test.bufferSize;
        DWORD type = 0xEE;
        EXPECT_EQ(RegQueryValueExW(key, test.name, nullptr, &type, test.withData ? buffer : nullptr, &size),
                  test.result);
        EXPECT_EQ(size, test.sizeAfter);
        EXPECT_EQ(type, test.type);
        EXPECT_EQ(std::vector<BYTE>(buffer, buffer + test.bufferAfter.size()), test.bufferAfter);
    }
    DWORD size = 4;
    BYTE buffer[4];
    DWORD reserved = 0;
    EXPECT_EQ(RegQueryValueExW(key, u"Huit", &reserved, nullptr, buffer, &size), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegQueryValueExW(key, u"Huit", nullptr, nullptr, buffer, nullptr), ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
}

// Documented: the reserved argument is 0, a name has at most 16383 characters. The layer's choice: more than 16 MiB of
// data, and a name with a line break, which user.reg's text cannot hold, are refused.
TEST_F(RegistryCalls, SettingRefusesWhatCannotBeStored) {
    HKEY key = createGameKey();
    const BYTE byte = 1;
    const std::u16string longName(16384, u'n');
    EXPECT_EQ(RegSetValueExW(key, u"x", 1, REG_BINARY, &byte, 1), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueExW(key, u"x", 0, REG_BINARY, nullptr, 1), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueExW(key, u"x", 0, REG_BINARY, &byte, 16u * 1024 * 1024 + 1), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueExW(key, longName.c_str(), 0, REG_BINARY, &byte, 1), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueExW(key, longName.c_str() + 1, 0, REG_BINARY, &byte, 1), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(key, u"deux\nlignes", 0, REG_BINARY, &byte, 1), ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
}

TEST_F(RegistryCalls, TheDefaultValueIsTheEmptyName) {
    HKEY key = createGameKey();
    const BYTE bytes[] = {7};
    ASSERT_EQ(RegSetValueExW(key, nullptr, 0, REG_BINARY, bytes, 1), ERROR_SUCCESS);
    BYTE back = 0;
    DWORD size = 1;
    EXPECT_EQ(RegQueryValueExW(key, u"", nullptr, nullptr, &back, &size), ERROR_SUCCESS);
    EXPECT_EQ(back, 7);
    EXPECT_EQ(RegDeleteValueW(key, u""), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, nullptr, &back, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

// Documented: the device ignores the access asked, so 0 allows everything. The layer's choice: any other access is
// held to what it names, as the desktop documents it.
TEST_F(RegistryCalls, AHandleMayDoOnlyWhatItWasOpenedFor) {
    HKEY full = createGameKey();
    ASSERT_EQ(setNumber(full, u"NBTrous", 3), ERROR_SUCCESS);
    RegCloseKey(full);
    constexpr LONG OK = ERROR_SUCCESS, DENIED = ERROR_ACCESS_DENIED;
    // clang-format off
    const struct {
        const char* what;
        REGSAM access;
        LONG query, set, remove, createSubkey;
    } cases[] = {
        {"KEY_READ",                    KEY_READ,        OK,     DENIED, DENIED, DENIED},
        {"KEY_QUERY_VALUE",             KEY_QUERY_VALUE, OK,     DENIED, DENIED, DENIED},
        {"KEY_SET_VALUE",               KEY_SET_VALUE,   DENIED, OK,     OK,     DENIED},
        {"KEY_WRITE",                   KEY_WRITE,       DENIED, OK,     OK,     OK},
        {"KEY_ALL_ACCESS",              KEY_ALL_ACCESS,  OK,     OK,     OK,     OK},
        {"0, which the device ignores", 0,               OK,     OK,     OK,     OK},
    };
    // clang-format on
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kGameKey, 0, test.access, &key), ERROR_SUCCESS);
        DWORD value = 0;
        DWORD size = sizeof value;
        EXPECT_EQ(RegQueryValueExW(key, u"NBTrous", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
                  test.query);
        EXPECT_EQ(setNumber(key, u"Essai", 1), test.set);
        EXPECT_EQ(RegDeleteValueW(key, u"Essai"), test.remove);
        HKEY subkey = nullptr;
        EXPECT_EQ(RegCreateKeyExW(key, u"Sous-clé", 0, nullptr, 0, KEY_READ, nullptr, &subkey, nullptr),
                  test.createSubkey);
        if (subkey) {
            RegCloseKey(subkey);
            EXPECT_EQ(RegDeleteKeyW(key, u"Sous-clé"), ERROR_SUCCESS);
        }
        RegCloseKey(key);
    }
}

// The layer's choice: the roots other than HKEY_CURRENT_USER, which the program alone uses, are refused.
TEST_F(RegistryCalls, StaleForeignAndOtherRootHandlesAreRefused) {
    HKEY closed = createGameKey();
    ASSERT_EQ(RegCloseKey(closed), ERROR_SUCCESS);
    HKEY brush = static_cast<HKEY>(ppc::handles().insert(ppc::ObjectKind::Brush, std::make_unique<ppc::Object>()));
    for (HKEY bad : {closed, brush, HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT, static_cast<HKEY>(nullptr)}) {
        SCOPED_TRACE(reinterpret_cast<std::uintptr_t>(bad));
        HKEY key = nullptr;
        DWORD value = 0;
        DWORD size = 4;
        EXPECT_EQ(RegOpenKeyExW(bad, u"Software", 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegCreateKeyExW(bad, u"Software", 0, nullptr, 0, KEY_READ, nullptr, &key, nullptr),
                  ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegQueryValueExW(bad, u"x", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
                  ERROR_INVALID_HANDLE);
        EXPECT_EQ(setNumber(bad, u"x", 1), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegDeleteValueW(bad, u"x"), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegDeleteKeyW(bad, u"Software"), ERROR_INVALID_HANDLE);
    }
    EXPECT_EQ(RegCloseKey(closed), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(brush), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
}

// Documented: a key name of at most 255 characters, never starting with a backslash; a trailing one is allowed. The
// layer's choice: a doubled backslash, a line break and REG_OPTION_VOLATILE, which the device ignores, are refused.
TEST_F(RegistryCalls, SubkeyNamesAreCheckedAsTheDeviceChecksThem) {
    const std::u16string tooLong(256, u'k');
    const std::u16string longest(255, u'k');
    // clang-format off
    const struct {
        std::u16string subKey;
        LONG result;
    } cases[] = {
        {u"Software\\quelbar\\Vornik",   ERROR_SUCCESS},
        {u"Software\\quelbar\\Vornik\\", ERROR_SUCCESS},
        {u"\\Software",                  ERROR_BAD_PATHNAME},
        {u"Software\\\\quelbar",         ERROR_BAD_PATHNAME},
        {tooLong,                        ERROR_INVALID_PARAMETER},
        {longest,                        ERROR_SUCCESS},
        {u"Deux\nlignes",                ERROR_INVALID_PARAMETER},
    };
    // clang-format on
    for (const auto& test : cases) {
        SCOPED_TRACE(ppc::toUtf8(test.subKey.substr(0, 30)));
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, test.subKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr),
                  test.result);
        if (key) RegCloseKey(key);
    }
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"x", 1, nullptr, 0, 0, nullptr, &key, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"x", 0, nullptr, REG_OPTION_VOLATILE, 0, nullptr, &key, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, nullptr, 0, nullptr, 0, 0, nullptr, &key, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"x", 0, nullptr, 0, 0, nullptr, nullptr, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software", 1, 0, &key), ERROR_INVALID_PARAMETER);
    // An empty subkey opens the key itself again.
    HKEY software = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"software", 0, KEY_READ, &software), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyExW(software, nullptr, 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(RegOpenKeyExW(software, u"QUELBAR\\vornik", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    RegCloseKey(software);
}

// Documented: on the device RegDeleteKeyW removes the subkeys too. The layer's choice: a key still open may go (the
// device's documentation forbids the call), its handle then answering ERROR_KEY_DELETED as the desktop's does.
TEST_F(RegistryCalls, RemovingKeysTakesTheirSubkeysAndLeavesTheirHandlesDeleted) {
    HKEY game = createGameKey();
    HKEY inner = nullptr;
    ASSERT_EQ(RegCreateKeyExW(game, u"Scores\\Semaine", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &inner, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(setNumber(inner, u"Meilleur", 12), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(game, u"Absent"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKeyW(game, u"Absent"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKeyW(game, u""), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegDeleteKeyW(game, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegDeleteKeyW(game, u"SCORES"), ERROR_SUCCESS);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(game, u"Scores", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    DWORD value = 0;
    DWORD size = 4;
    EXPECT_EQ(RegQueryValueExW(inner, u"Meilleur", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
              ERROR_KEY_DELETED);
    EXPECT_EQ(setNumber(inner, u"Meilleur", 13), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCreateKeyExW(inner, u"Plus", 0, nullptr, 0, 0, nullptr, &key, nullptr), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(inner), ERROR_SUCCESS);
    EXPECT_EQ(readFile(hiveFile()).find("Scores"), std::string::npos);
    RegCloseKey(game);
}

// The layer's choice: a store that cannot be used fails every call with ERROR_ACCESS_DENIED and writes nothing.
TEST_F(RegistryCalls, AnUnusableStoreFailsEveryCallAndWritesNothing) {
    HKEY game = createGameKey();
    ASSERT_EQ(setNumber(game, u"NBTrous", 3), ERROR_SUCCESS);
    const std::string before = readFile(hiveFile());
    ppc::runtime().deviceUsable = false;
    HKEY key = nullptr;
    DWORD value = 0;
    DWORD size = 4;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kGameKey, 0, KEY_READ, &key), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Autre", 0, nullptr, 0, 0, nullptr, &key, nullptr),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegQueryValueExW(game, u"NBTrous", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(setNumber(game, u"NBTrous", 5), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValueW(game, u"NBTrous"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Software"), ERROR_ACCESS_DENIED);
    ppc::runtime().deviceUsable = true;
    EXPECT_EQ(readFile(hiveFile()), before);
    EXPECT_EQ(RegCloseKey(game), ERROR_SUCCESS);
}

// The layer's own: faults on request.
TEST_F(RegistryCalls, EachCallFailsUnderItsOwnNameWithTheFaultsCode) {
    constexpr LONG kFaultCode = 0x1234;
    const struct {
        const char* callName;
        std::function<LONG(HKEY game)> call;
    } cases[] = {
        {"RegOpenKeyExW",
         [](HKEY) {
             HKEY key = nullptr;
             const LONG result = RegOpenKeyExW(HKEY_CURRENT_USER, kGameKey, 0, KEY_READ, &key);
             if (key) RegCloseKey(key);
             return result;
         }},
        {"RegCreateKeyExW",
         [](HKEY game) {
             HKEY key = nullptr;
             const LONG result = RegCreateKeyExW(game, u"Neuve", 0, nullptr, 0, 0, nullptr, &key, nullptr);
             if (key) RegCloseKey(key);
             return result;
         }},
        {"RegQueryValueExW",
         [](HKEY game) {
             DWORD value = 0;
             DWORD size = 4;
             return RegQueryValueExW(game, u"NBTrous", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
         }},
        {"RegSetValueExW", [](HKEY game) { return setNumber(game, u"NBTrous", 5); }},
        {"RegDeleteValueW", [](HKEY game) { return RegDeleteValueW(game, u"NBTrous"); }},
        {"RegDeleteKeyW", [](HKEY) { return RegDeleteKeyW(HKEY_CURRENT_USER, kGameKey); }},
        {"RegCloseKey", [](HKEY game) { return RegCloseKey(game); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.callName);
        for (const bool faulty : {false, true}) {
            HKEY game = createGameKey();
            ASSERT_EQ(setNumber(game, u"NBTrous", 3), ERROR_SUCCESS);
            if (faulty) {
                ASSERT_TRUE(ppc::faults::configure(std::string(test.callName) + "=0x1234"));
            }
            EXPECT_EQ(test.call(game), faulty ? kFaultCode : ERROR_SUCCESS);
            ppc::faults::clear();
            RegCloseKey(game);
        }
    }
}

}  // namespace
