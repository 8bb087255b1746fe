// The hive's text on its own: what it writes reads back the same, what it refuses, damaged input.
// Sources: the registry editor's documented export format (Windows Registry Editor Version 5.00, dword:, hex:,
// hex(n):); what it refuses and its limits are the layer's choice.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <windows.h>

#include "core/utf.h"
#include "platform/registry/registry_fixture.h"
#include "registry/hive_text.h"

namespace {

using ppc::registry::Key;
using ppc::registry::parseHive;
using ppc::registry::writeHive;

using testing_support::utf16Bytes;

// A hive with a value of every form the writer has, and names that need escaping.
Key assortedHive() {
    Key hive;
    Key& game = hive.subkey(u"Software").subkey(u"quelbar").subkey(u"Vornik");
    game.setValue(u"NBTrous", REG_DWORD, {4, 0, 0, 0});
    game.setValue(u"Court", REG_DWORD, {1, 2, 3});
    game.setValue(u"Joueur", REG_SZ, utf16Bytes(u"Zoé \"vite\" \\ 中 😀"));
    game.setValue(u"Sans zéro", REG_SZ, utf16Bytes(u"ab", false));
    game.setValue(u"Deux zéros", REG_SZ, utf16Bytes(u"a\0b"));
    game.setValue(u"Lignes", REG_SZ, utf16Bytes(u"un\r\ndeux"));
    game.setValue(u"Impair", REG_SZ, {'a', 0, 0});
    game.setValue(u"Seul", REG_SZ, utf16Bytes(u"\xD800"));
    game.setValue(u"Vide", REG_BINARY, {});
    game.setValue(u"Quad", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8});
    game.setValue(u"Étrange", 0x12345678, {0xFF});
    game.setValue(u"Nom \"cité\" \\ ici", REG_EXPAND_SZ, utf16Bytes(u"%TEMP%"));
    game.setValue(u"", REG_SZ, utf16Bytes(u"défaut"));
    hive.subkey(u"Vide");
    hive.subkey(u"Control Panel").subkey(u"Clé ] crochet");
    hive.setValue(u"Racine", REG_DWORD, {9, 0, 0, 0});
    return hive;
}

TEST(HiveText, WhatIsWrittenReadsBackTheSame) {
    const Key hive = assortedHive();
    const std::string text = writeHive(hive);
    Key back;
    std::string problem;
    ASSERT_TRUE(parseHive(text, &back, &problem)) << problem << "\n" << text;
    EXPECT_TRUE(back == hive) << text;
    EXPECT_EQ(writeHive(back), text);
}

TEST(HiveText, TextThatCannotBeQuotedIsWrittenAsHex) {
    const std::string text = writeHive(assortedHive());
    for (const char* expected :
         {"\"Sans zéro\"=hex(1):61,00,62,00\n", "\"Lignes\"=hex(1):", "\"Impair\"=hex(1):61,00,00\n",
          "\"Seul\"=hex(1):00,d8,00,00\n", "\"Court\"=hex(4):01,02,03\n", "\"Vide\"=hex:\n",
          "\"Quad\"=hex(b):", "\"Étrange\"=hex(12345678):ff\n", "@=\"défaut\"\n",
          "\"Nom \\\"cité\\\" \\\\ ici\"=hex(2):", "[HKEY_CURRENT_USER]\n\"Racine\"=dword:00000009\n",
          "[HKEY_CURRENT_USER\\Vide]\n", "[HKEY_CURRENT_USER\\Control Panel\\Clé ] crochet]\n"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    // A key that holds only subkeys needs no section of its own.
    EXPECT_EQ(text.find("[HKEY_CURRENT_USER\\Software]"), std::string::npos);
}

TEST(HiveText, AnEmptyHiveIsTheHeaderAlone) {
    EXPECT_EQ(writeHive(Key()), "Windows Registry Editor Version 5.00\n\n");
    for (const std::string_view text :
         {std::string_view(""), std::string_view("\n\n"), std::string_view("\xEF\xBB\xBF")}) {
        Key hive;
        EXPECT_TRUE(parseHive(text, &hive, nullptr));
        EXPECT_TRUE(hive == Key());
    }
}

TEST(HiveText, RemovalsAndRepeatsApplyInFileOrder) {
    const std::string text =
        "REGEDIT4\n"
        "[HKEY_CURRENT_USER\\A\\B]\n"
        "\"x\"=dword:1\n"
        "\"X\"=dword:2\n"
        "\"y\"=hex:00\n"
        "\"Y\"=-\n"
        "[HKEY_CURRENT_USER\\A\\C]\n"
        "[-HKEY_CURRENT_USER\\A\\c]\n"
        "[-HKEY_CURRENT_USER\\Absent\\Z]\n";
    Key hive;
    std::string problem;
    ASSERT_TRUE(parseHive(text, &hive, &problem)) << problem;
    const Key* a = hive.findSubkey(u"a");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->subkeys().size(), 1u);
    const Key& b = a->subkeys()[0];
    ASSERT_EQ(b.values().size(), 1u);
    EXPECT_EQ(b.values()[0].name, u"x") << "keeps the case it was made with";
    EXPECT_EQ(b.values()[0].data, (std::vector<BYTE>{2, 0, 0, 0}));
}

TEST(HiveText, WhatCannotBeHonouredIsRefusedWithItsLine) {
    const std::string header = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\K]\n";
    const std::string deep = [] {
        std::string path = "HKEY_CURRENT_USER";
        for (int i = 0; i < 513; ++i) path += "\\k";
        return "Windows Registry Editor Version 5.00\n[" + path + "]\n";
    }();
    // clang-format off
    const struct {
        std::string text;
        const char* where;
    } cases[] = {
        {"nonsense\n",                                                                                 "line 1:"},
        {"Windows Registry Editor Version 4.00\n",                                                     "line 1:"},
        {"Windows Registry Editor Version 5.00\n\"a\"=dword:1\n",                                      "line 2:"},
        {"Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\K]\n",                            "line 2:"},
        {"Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\K\n",                              "line 2:"},
        {"Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\a\\\\b]\n",                        "line 2:"},
        {"Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\" + std::string(256, 'k') + "]\n", "line 2:"},
        {"Windows Registry Editor Version 5.00\n[-HKEY_CURRENT_USER]\n",                               "line 2:"},
        {deep,                                                                                         "line 2:"},
        {header + "\"a\"=dword:123456789\n",                                                           "line 4:"},
        {header + "\"a\"=dword:\n",                                                                    "line 4:"},
        {header + "\"a\"=dword:00000001 de trop\n",                                                    "line 4:"},
        {header + "\"a\"=hex:1,zz\n",                                                                  "line 4:"},
        {header + "\"a\"=hex:01,\n",                                                                   "line 4:"},
        {header + "\"a\"=hex:01 02\n",                                                                 "line 4:"},
        {header + "\"a\"=hex:,01\n",                                                                   "line 4:"},
        {header + "\"a\"=hex(100000000):00\n",                                                         "line 4:"},
        {header + "\"a\"=hex(x):00\n",                                                                 "line 4:"},
        {header + "\"a\"=hex 00\n",                                                                    "line 4:"},
        {header + "\"a\"=hex:01,\\",                                                                   "line 4:"},
        {header + "\"a\"=\"sans fin\n",                                                                "line 4:"},
        {header + "\"a\"=\"mauvais \\q échappement\"\n",                                               "line 4:"},
        {header + "\"a\"=\"x\" y\n",                                                                   "line 4:"},
        {header + "\"a\"=- y\n",                                                                       "line 4:"},
        {header + "\"a\" \"b\"\n",                                                                     "line 4:"},
        {header + "\"a\"=wat:1\n",                                                                     "line 4:"},
        {header + "\"" + std::string(16384, 'n') + "\"=dword:1\n",                                     "line 4:"},
        {header + "\"a\"=hex:00,\\\n  01,\\\n  zz\n",                                                  "line 6:"},
        {header + "plain words\n",                                                                     "line 4:"},
        {"\xFF\xFE\x41",                                                                               ""},
    };
    // clang-format on
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text.substr(0, 80));
        Key hive;
        hive.subkey(u"Avant");
        std::string problem;
        EXPECT_FALSE(parseHive(test.text, &hive, &problem));
        EXPECT_EQ(problem.rfind(test.where, 0), 0u) << problem;
        EXPECT_NE(hive.findSubkey(u"Avant"), nullptr) << "a refused text leaves the hive alone";
    }
}

TEST(HiveText, AFileLargerThanARegistryCanBeIsRefusedUnread) {
    const std::string text = "Windows Registry Editor Version 5.00\n" + std::string(ppc::registry::kMaxHiveBytes, '\n');
    std::string problem;
    EXPECT_FALSE(parseHive(text, nullptr, &problem));
    EXPECT_NE(problem.find("larger"), std::string::npos) << problem;
}

// Damaged copies of a good hive, made at random but the same on every run: each one is read or
// refused cleanly, and what is read writes out to a text that reads back the same.
TEST(HiveText, DamagedTextNeverUpsetsTheParser) {
    const std::string good = writeHive(assortedHive());
    std::mt19937 random(20240611);
    const std::string alphabet = "[]\\\"=:,;@-()\n\r\t 0123456789abcdefxXhHdDwWoOrR\xC3\xA9\xFF\xFE";
    int read = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = good;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int edit = 0; edit < edits && !text.empty(); ++edit) {
            const std::size_t at = random() % text.size();
            const char c = alphabet[random() % alphabet.size()];
            switch (random() % 4) {
                case 0: text[at] = c; break;
                case 1: text.insert(at, 1, c); break;
                case 2: text.erase(at, 1 + random() % 8); break;
                default: text.resize(at); break;
            }
        }
        Key hive;
        std::string problem;
        if (!parseHive(text, &hive, &problem)) {
            EXPECT_FALSE(problem.empty());
            continue;
        }
        ++read;
        Key again;
        ASSERT_TRUE(parseHive(writeHive(hive), &again, &problem)) << problem;
        ASSERT_TRUE(again == hive);
    }
    EXPECT_GT(read, 0);
}

}  // namespace
