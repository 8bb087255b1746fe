// Running the real program on a fresh device: its saved game, its settings, scripts and snapshots.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/surface.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace app_test {

// One guess row of a saved game: its pegs and its score.
struct SavedRow {
    std::vector<WORD> pegs;
    WORD misplaced = 0;
    WORD wellPlaced = 0;
};

struct SavedGame {
    WORD colorCount = 6;
    WORD holeCount = 3;
    WORD rowCount = 10;
    int noDuplicates = 1;
    std::vector<WORD> secret;
    std::vector<SavedRow> rows;  // the validated rows; their number is the current row
};

// The file's bytes, as the program writes them.
std::string savedGameBytes(const SavedGame& game);

// A game of 6 colours and 3 holes to resume: the secret yellow, blue, white, and one row scored
// (white, yellow, red: two misplaced).
SavedGame oneScoredRow();

// The commands of one run, in the script language of the headless display.
class Script {
public:
    Script& tap(int x, int y);
    Script& tap(POINT point) { return tap(point.x, point.y); }
    Script& press(const std::string& label);
    Script& type(const std::string& text);
    Script& key(const std::string& name);
    Script& snapshot(const std::filesystem::path& file);
    Script& close();
    Script& menuCommand(const std::string& item);  // "Menu", then the item
    // The menu bar's image buttons.
    Script& newGameButton();
    Script& validateButton();
    Script& giveUpButton();
    // Taps hole `hole` of guess row `row` and picks `colour` in the palette of `colorCount`
    // colours that opens there.
    Script& placePeg(int row, int hole, int colour, int colorCount);
    Script& fillRow(int row, const std::vector<int>& colours, int colorCount);

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// A device of its own for each test: its root, the program's files in it, and runs on it.
class Device {
public:
    Device();
    // The device root, created by the layer at each start.
    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path savedGamePath() const;
    std::filesystem::path hivePath() const { return root() / "user.reg"; }
    // A snapshot file of this test.
    std::filesystem::path shotFile(const std::string& name) const;
    ppc::Surface shot(const std::string& name) const;

    void writeSavedGame(const SavedGame& game) const;
    // user.reg with the three settings as DWORD values; a missing one is left out.
    void writeSettings(std::optional<DWORD> holes, std::optional<DWORD> colours,
                       std::optional<DWORD> noDuplicates) const;
    // A DWORD value under the program's key in user.reg, as the file shows it.
    std::optional<DWORD> setting(const std::string& name) const;

    // Runs the program headless with the script; `faults` is VORNIK_FAIL (empty: none),
    // `arguments` follow the program's name on its command line, and `locale` sets the locale
    // variables (by default none: French).
    testing_support::ChildResult run(const Script& script, const std::string& faults = "",
                                     const std::vector<std::string>& arguments = {},
                                     const std::map<std::string, std::string>& locale = {}) const;

private:
    testing_support::TempDir folder_;
    std::filesystem::path root_;
    std::filesystem::path shots_;
};

// True when the run ended by itself with `code` and the sanitizers said nothing.
testing::AssertionResult endedCleanly(const testing_support::ChildResult& result, int code = 0);

}  // namespace app_test
