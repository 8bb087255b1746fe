// A saved game or settings that the program did not write: a normal new game, and no harm done.
#include <gtest/gtest.h>

#include <ostream>

#include "board_on_screen.h"
#include "program_run.h"
#include "support/case_names.h"
#include "support/le_bytes.h"

namespace app_test {
namespace {

// What a new game of 3 holes looks like, and what quitting it leaves.
void expectNewGameOfThreeHoles(const Device& device, const ppc::Surface& shot) {
    for (int row = 0; row < GUESS_ROWS; ++row) {
        EXPECT_EQ(pegsAt(shot, rowTop(row), 3), "___") << "row " << row;
        EXPECT_EQ(markersAt(shot, rowTop(row), 3), "...") << "row " << row;
    }
    EXPECT_EQ(rowMarkerAt(shot), 0);
    EXPECT_TRUE(onlyBackground(shot, RECT{0, SEPARATOR_Y, 240, 294}));
    const std::string saved = testing_support::readFile(device.savedGamePath());
    ASSERT_EQ(saved.size(), 24u) << "the new game replaces the damaged file";
    EXPECT_EQ(saved.substr(0, 12), std::string("\x06\x00\x03\x00\x0A\x00\x01\x00\x00\x00\x00\x00", 12));
}

SavedGame validGame() {
    SavedGame game;
    game.colorCount = 8;
    game.holeCount = 4;
    game.secret = {7, 6, 5, 4};
    game.rows = {{{0, 1, 2, 3}, 0, 0}, {{4, 5, 6, 7}, 0, 4}};
    return game;
}

std::string withWord(std::string bytes, std::size_t offset, unsigned value) {
    testing_support::overwriteWord(bytes, offset, value);
    return bytes;
}

struct DamagedFile {
    const char* what;
    std::string bytes;
};

void PrintTo(const DamagedFile& file, std::ostream* out) {
    *out << file.what;
}

std::vector<DamagedFile> damagedFiles() {
    const std::string good = savedGameBytes(validGame());
    // Offsets: the header 0-11; records of 14 bytes (holes, four pegs, misplaced, well placed):
    // the secret's 12-25, row 0's 26-39, row 1's 40-53.
    return {
        {"an empty file", ""},
        {"only the header", good.substr(0, 12)},
        {"a record cut short", good.substr(0, 30)},
        {"no colours", withWord(good, 0, 0)},
        {"ten colours", withWord(good, 0, 10)},
        {"no holes", withWord(withWord(good, 2, 0), 12, 0)},
        {"six holes", withWord(withWord(good, 2, 6), 12, 6)},
        {"a record of more holes than a row has", withWord(good, 12, 40000)},
        {"a record with other holes than the header's", withWord(good, 26, 3)},
        {"eleven rows", withWord(good, 4, 11)},
        {"a current row past the last", withWord(good, 10, 10)},
        {"a huge current row", withWord(good, 10, 0xFFFF)},
        {"a secret peg beyond the colours", withWord(good, 14, 8)},
        {"a peg beyond the colours", withWord(good, 28, 8)},
        {"an empty hole stored", withWord(good, 28, 64)},
        {"a score above the holes", withWord(withWord(good, 36, 3), 38, 2)},
        {"garbage", std::string(300, '\xFF')},
    };
}

class DamagedSavedGame : public testing::TestWithParam<DamagedFile> {};

TEST_P(DamagedSavedGame, GivesANewGameWithTheDefaults) {
    Device device;
    testing_support::writeFile(device.savedGamePath(), GetParam().bytes);
    const auto result = device.run(Script().snapshot(device.shotFile("start.png")));
    ASSERT_TRUE(endedCleanly(result));
    expectNewGameOfThreeHoles(device, device.shot("start.png"));
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedSavedGame, testing::ValuesIn(damagedFiles()),
                         testing_support::namedBy(&DamagedFile::what));

TEST(DamagedSavedGame, TheGoodFileOfTheseCasesIsResumed) {
    Device device;
    device.writeSavedGame(validGame());
    const auto result = device.run(Script().snapshot(device.shotFile("start.png")));
    ASSERT_TRUE(endedCleanly(result));
    const ppc::Surface shot = device.shot("start.png");
    EXPECT_EQ(pegsAt(shot, rowTop(0), 4), "0123");
    EXPECT_EQ(markersAt(shot, rowTop(0), 4), "....");
    EXPECT_EQ(pegsAt(shot, rowTop(1), 4), "4567");
    EXPECT_EQ(markersAt(shot, rowTop(1), 4), "bbbb");
    EXPECT_EQ(pegsAt(shot, rowTop(2), 4), "____");
    EXPECT_EQ(rowMarkerAt(shot), 2);
    EXPECT_EQ(testing_support::readFile(device.savedGamePath()), savedGameBytes(validGame()))
        << "written back byte for byte";
}

struct DamagedHive {
    const char* what;
    std::string text;
};

void PrintTo(const DamagedHive& hive, std::ostream* out) {
    *out << hive.what;
}

class DamagedSettings : public testing::TestWithParam<DamagedHive> {};

TEST_P(DamagedSettings, GiveTheDefaults) {
    Device device;
    testing_support::writeFile(device.hivePath(), GetParam().text);
    const auto result = device.run(Script().snapshot(device.shotFile("start.png")));
    ASSERT_TRUE(endedCleanly(result));
    expectNewGameOfThreeHoles(device, device.shot("start.png"));
    EXPECT_EQ(device.setting("NBTrous"), 3u);
    EXPECT_EQ(device.setting("NBCouleurs"), 6u);
}

const std::string HIVE_HEAD =
    "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\quelbar\\Vornik]\n";

INSTANTIATE_TEST_SUITE_P(
    Hives, DamagedSettings,
    testing::Values(DamagedHive{"too many", HIVE_HEAD + "\"NBTrous\"=dword:00000009\n\"NBCouleurs\"=dword:0000000a\n"},
                    DamagedHive{"too few", HIVE_HEAD + "\"NBTrous\"=dword:00000002\n\"NBCouleurs\"=dword:00000005\n"},
                    DamagedHive{"huge", HIVE_HEAD + "\"NBTrous\"=dword:ffffffff\n\"NBCouleurs\"=dword:80000006\n"},
                    DamagedHive{"texts", HIVE_HEAD + "\"NBTrous\"=\"5\"\n\"NBCouleurs\"=\"neuf\"\n"},
                    DamagedHive{"long binary",
                                HIVE_HEAD + "\"NBTrous\"=hex:05,00,00,00,00\n\"NBCouleurs\"=hex:09,00,00,00,00,00\n"},
                    DamagedHive{"not a hive", "\x01\x02 ceci n'est pas un registre [[[\n"}),
    testing_support::namedBy(&DamagedHive::what));

}  // namespace
}  // namespace app_test
