// A first start on an empty device: the empty board, then "Quitter" keeps the game and settings.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board_on_screen.h"
#include "program_run.h"
#include "reference_screens.h"

namespace app_test {
namespace {

WORD wordAt(const std::string& bytes, std::size_t offset) {
    return static_cast<WORD>(static_cast<unsigned char>(bytes[offset]) |
                             (static_cast<unsigned char>(bytes[offset + 1]) << 8));
}

TEST(FirstStart, ShowsTenEmptyRowsWithTheMarkerBesideTheFirst) {
    Device device;
    const auto result = device.run(Script().snapshot(device.shotFile("start.png")));
    ASSERT_TRUE(endedCleanly(result));
    const ppc::Surface start = device.shot("start.png");
    for (int row = 0; row < GUESS_ROWS; ++row) {
        EXPECT_EQ(pegsAt(start, rowTop(row), 3), "___") << "row " << row;
        EXPECT_EQ(markersAt(start, rowTop(row), 3), "...") << "row " << row;
    }
    EXPECT_EQ(rowMarkerAt(start), 0);
    EXPECT_TRUE(onlyBackground(start, RECT{0, SEPARATOR_Y, 240, 294})) << "neither separator nor secret before the end";
    EXPECT_TRUE(onlyBackground(start, RECT{4 + 24 * 3 + 4 + 20 * 3, CLIENT_TOP, 240, SEPARATOR_Y}))
        << "nothing right of the marker area";
    EXPECT_EQ(navigationBarDifference(start, u"Vornik", false), "") << "the window's title";
}

TEST(FirstStart, QuittingWritesTheNewGameAndTheDefaultSettings) {
    Device device;
    const auto result = device.run(Script().menuCommand("Quitter"));
    ASSERT_TRUE(endedCleanly(result));

    // 12 bytes of header, then the secret's record of 3 holes: 2 + 3 x 2 + 2 + 2.
    const std::string saved = testing_support::readFile(device.savedGamePath());
    ASSERT_EQ(saved.size(), 24u);
    EXPECT_EQ(saved.substr(0, 12), std::string("\x06\x00\x03\x00\x0A\x00\x01\x00\x00\x00\x00\x00", 12))
        << "6 colours, 3 holes, 10 rows, no repeats, no row validated";
    EXPECT_EQ(wordAt(saved, 12), 3);
    std::set<WORD> secret;
    for (std::size_t k = 0; k < 3; ++k) {
        const WORD peg = wordAt(saved, 14 + 2 * k);
        EXPECT_LT(peg, 6) << "peg " << k;
        secret.insert(peg);
    }
    EXPECT_EQ(secret.size(), 3u) << "no colour twice";
    EXPECT_EQ(wordAt(saved, 20), 0);
    EXPECT_EQ(wordAt(saved, 22), 0);

    EXPECT_EQ(device.setting("NBTrous"), 3u);
    EXPECT_EQ(device.setting("NBCouleurs"), 6u);
    EXPECT_EQ(device.setting("SansDoublons"), 1u);
}

TEST(FirstStart, TheNextStartResumesThatGame) {
    Device device;
    ASSERT_TRUE(endedCleanly(device.run(Script().menuCommand("Quitter"))));
    const std::string first = testing_support::readFile(device.savedGamePath());
    ASSERT_TRUE(endedCleanly(device.run(Script().menuCommand("Quitter"))));
    EXPECT_EQ(testing_support::readFile(device.savedGamePath()), first)
        << "the same secret, written back as it was read";
}

TEST(FirstStart, EachStartSeedsItsOwnSecret) {
    // Five distinct colours of nine: were the seed fixed, three first starts would draw the same
    // code; drawn anew, all three alike is a chance of about one in two hundred million.
    std::set<std::string> secrets;
    for (int start = 0; start < 3; ++start) {
        Device device;
        device.writeSettings(5, 9, 1);
        ASSERT_TRUE(endedCleanly(device.run(Script().menuCommand("Quitter"))));
        const std::string saved = testing_support::readFile(device.savedGamePath());
        ASSERT_EQ(saved.size(), 12u + 2 + 2 * 5 + 4);
        secrets.insert(saved.substr(14, 2 * 5));
    }
    EXPECT_GT(secrets.size(), 1u);
}

TEST(CommandLine, IsIgnoredWhateverItHolds) {
    Device device;
    const SavedGame game = oneScoredRow();
    device.writeSavedGame(game);
    device.writeSettings(3, 6, 1);
    ASSERT_TRUE(endedCleanly(device.run(Script().snapshot(device.shotFile("plain.png")))));
    const ppc::Surface plain = device.shot("plain.png");
    // clang-format off
    const std::vector<std::vector<std::string>> commandLines = {
        {"-new"},
        {"\\Program Files\\Vornik\\Vornik.dta"},
        {"NBTrous=5",                           "NBCouleurs=9", "/reset", ""},
    };
    // clang-format on
    for (const auto& arguments : commandLines) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        ASSERT_TRUE(endedCleanly(device.run(Script().snapshot(device.shotFile("with.png")), "", arguments)));
        EXPECT_EQ(device.shot("with.png").pixels, plain.pixels) << "the same game resumed";
        EXPECT_EQ(testing_support::readFile(device.savedGamePath()), savedGameBytes(game));
        EXPECT_EQ(device.setting("NBTrous"), 3u);
        EXPECT_EQ(device.setting("NBCouleurs"), 6u);
    }
}

}  // namespace
}  // namespace app_test
