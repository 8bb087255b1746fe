// user.reg edited by hand: nonsense, huge values, values of the wrong type. Defaults, no crash, nothing lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>

#include "program_run.h"
#include "registry/hive_text.h"
#include "support/case_names.h"

namespace faults_test {
namespace {

using namespace app_test;

const std::string HEADER = "Windows Registry Editor Version 5.00\n\n";
const std::string PROGRAM_KEY = "[HKEY_CURRENT_USER\\Software\\quelbar\\Vornik]\n";

// The rules of the new game the run starts, read from the file it leaves: colours, holes and the
// duplicate rule, as the settings gave them.
std::string rulesOfNewGame(const Device& device) {
    const std::string saved = testing_support::readFile(device.savedGamePath());
    if (saved.size() < 12) return "no saved game";
    const auto word = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(saved[at]) |
                                     (static_cast<unsigned char>(saved[at + 1]) << 8));
    };
    return std::to_string(word(0)) + " colours, " + std::to_string(word(2)) + " holes, no duplicates " +
           std::to_string(word(6) | (word(8) << 16));
}

std::string noise(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

std::string hexBytes(std::size_t count, const std::string& name) {
    std::string line = "\"" + name + "\"=hex:";
    for (std::size_t i = 0; i < count; ++i) line += i + 1 < count ? "5a," : "5a";
    return line + "\n";
}

struct Nonsense {
    const char* name;
    std::string text;
};

void PrintTo(const Nonsense& c, std::ostream* out) {
    *out << c.name;
}

class NonsenseHive : public testing::TestWithParam<Nonsense> {};

TEST_P(NonsenseHive, IsSetAsideWithOneLineAndTheDefaultsRule) {
    Device device;
    testing_support::writeFile(device.hivePath(), GetParam().text);
    const auto result = device.run(Script());
    ASSERT_TRUE(endedCleanly(result));
    EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
    EXPECT_NE(result.errors.find("user.reg cannot be read"), std::string::npos) << result.errors;
    EXPECT_EQ(testing_support::readFile(device.hivePath().string() + ".bad"), GetParam().text)
        << "the person's file is kept as it was";
    EXPECT_EQ(rulesOfNewGame(device), "6 colours, 3 holes, no duplicates 1");
    EXPECT_EQ(device.setting("NBTrous"), 3u);
    EXPECT_EQ(device.setting("NBCouleurs"), 6u);
    EXPECT_EQ(device.setting("SansDoublons"), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, NonsenseHive,
    testing::Values(Nonsense{"Noise", noise(4096, 1)}, Nonsense{"Zeros", std::string(1000, '\0')},
                    Nonsense{"AHeaderCutShort", "Windows Registry Ed"},
                    Nonsense{"ALineOfProse", HEADER + PROGRAM_KEY + "NBTrous vaut quatre\n"},
                    Nonsense{"AKeyWithoutItsBracket",
                             HEADER + "[HKEY_CURRENT_USER\\Software\\quelbar\\Vornik\n\"NBTrous\"=dword:4\n"},
                    Nonsense{"AnotherRoot",
                             HEADER + "[HKEY_LOCAL_MACHINE\\Software\\quelbar\\Vornik]\n\"NBTrous\"=dword:4\n"},
                    Nonsense{"AContinuedLineAtTheEnd", HEADER + PROGRAM_KEY + "\"NBTrous\"=hex:04,00,\\\n"},
                    Nonsense{"ADwordOfNineDigits", HEADER + PROGRAM_KEY + "\"NBTrous\"=dword:000000004\n"},
                    Nonsense{"AStringWithoutItsQuote", HEADER + PROGRAM_KEY + "\"NBTrous\"=\"4\n"},
                    Nonsense{"OddUtf16", std::string("\xFF\xFEW\0i\0n", 7)}),
    testing_support::namedBy(&Nonsense::name));

struct OddValues {
    const char* name;
    std::string values;                  // under the program's key
    const char* rules;                   // of the new game the settings give
    DWORD holes, colours, noDuplicates;  // in user.reg after the run
};

void PrintTo(const OddValues& c, std::ostream* out) {
    *out << c.name;
}

class OddSettingValues : public testing::TestWithParam<OddValues> {};

TEST_P(OddSettingValues, GiveTheirDefaultsOrTheirFourBytes) {
    Device device;
    testing_support::writeFile(device.hivePath(), HEADER + PROGRAM_KEY + GetParam().values);
    const auto result = device.run(Script());
    ASSERT_TRUE(endedCleanly(result));
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(rulesOfNewGame(device), GetParam().rules);
    EXPECT_EQ(device.setting("NBTrous"), GetParam().holes);
    EXPECT_EQ(device.setting("NBCouleurs"), GetParam().colours);
    EXPECT_EQ(device.setting("SansDoublons"), GetParam().noDuplicates);
}

INSTANTIATE_TEST_SUITE_P(
    Values, OddSettingValues,
    testing::Values(OddValues{"AMegabyteOfHoles", hexBytes(1 << 20, "NBTrous") + "\"NBCouleurs\"=dword:00000008\n",
                              "8 colours, 3 holes, no duplicates 1", 3, 8, 1},
                    OddValues{"AMegabyteOfText",
                              "\"NBCouleurs\"=\"" + std::string(1 << 20, 'x') + "\"\n\"NBTrous\"=dword:4\n",
                              "6 colours, 4 holes, no duplicates 1", 4, 6, 1},
                    // "4" is the bytes 34 00 00 00: the number 52, beyond the holes a row has.
                    OddValues{"TextOfFourBytes", "\"NBTrous\"=\"4\"\n", "6 colours, 3 holes, no duplicates 1", 3, 6, 1},
                    OddValues{"FourBytesOfAnotherType", "\"NBCouleurs\"=hex(2):08,00,00,00\n",
                              "8 colours, 3 holes, no duplicates 1", 3, 8, 1},
                    OddValues{"EightBytes", "\"SansDoublons\"=hex(b):00,00,00,00,00,00,00,00\n\"NBTrous\"=dword:5\n",
                              "6 colours, 5 holes, no duplicates 1", 5, 6, 1},
                    OddValues{"OneByte", "\"NBTrous\"=hex:05\n", "6 colours, 5 holes, no duplicates 1", 5, 6, 1},
                    OddValues{"NoBytes", "\"NBCouleurs\"=hex(0):\n\"SansDoublons\"=hex:\n",
                              "6 colours, 3 holes, no duplicates 0", 3, 6, 0},
                    OddValues{"ACountBeyondSixteenBits", "\"NBCouleurs\"=dword:00010008\n",
                              "6 colours, 3 holes, no duplicates 1", 3, 6, 1},
                    OddValues{"AnyFlag", "\"SansDoublons\"=dword:80000000\n",
                              "6 colours, 3 holes, no duplicates 2147483648", 3, 6, 0x80000000}),
    testing_support::namedBy(&OddValues::name));

TEST(HugeValues, OfOthersSurviveTheSettingsBeingWritten) {
    Device device;
    std::string big(1 << 20, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = "azertyuiop"[i % 10];
    const std::string text = HEADER + PROGRAM_KEY + "\"NBTrous\"=dword:00000004\n" + hexBytes(1 << 20, "Gros") +
                             "\n[HKEY_CURRENT_USER\\Software\\Autre]\n\"Texte\"=\"" + big + "\"\n";
    testing_support::writeFile(device.hivePath(), text);
    const auto result = device.run(Script().menuCommand("Options").type("9").press("ok"));
    ASSERT_TRUE(endedCleanly(result));

    ppc::registry::Key before, after;
    std::string problem;
    ASSERT_TRUE(ppc::registry::parseHive(text, &before, &problem)) << problem;
    ASSERT_TRUE(ppc::registry::parseHive(testing_support::readFile(device.hivePath()), &after, &problem)) << problem;
    const auto* key = ppc::registry::findKey(after, {u"Software", u"quelbar", u"Vornik"});
    ASSERT_NE(key, nullptr);
    ASSERT_NE(key->findValue(u"Gros"), nullptr);
    EXPECT_TRUE(*key->findValue(u"Gros") ==
                *ppc::registry::findKey(before, {u"Software", u"quelbar", u"Vornik"})->findValue(u"Gros"));
    EXPECT_TRUE(*ppc::registry::findKey(after, {u"Software", u"Autre"}) ==
                *ppc::registry::findKey(before, {u"Software", u"Autre"}));
    EXPECT_EQ(device.setting("NBTrous"), 4u);
    EXPECT_EQ(device.setting("NBCouleurs"), 9u);
}

}  // namespace
}  // namespace faults_test
