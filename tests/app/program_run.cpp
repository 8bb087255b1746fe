// Saved games written byte by byte, user.reg written and read as text, scripts and child runs.
#include "program_run.h"

#include <fstream>
#include <sstream>

#include "board_on_screen.h"
#include "menu_bar_buttons.h"
#include "support/le_bytes.h"
#include "support/png_file.h"

namespace app_test {

namespace {

using testing_support::putWord;

void putRecord(std::string& bytes, const std::vector<WORD>& pegs, WORD misplaced, WORD wellPlaced) {
    putWord(bytes, static_cast<unsigned>(pegs.size()));
    for (WORD peg : pegs) putWord(bytes, peg);
    putWord(bytes, misplaced);
    putWord(bytes, wellPlaced);
}

}  // namespace

std::string savedGameBytes(const SavedGame& game) {
    std::string bytes;
    putWord(bytes, game.colorCount);
    putWord(bytes, game.holeCount);
    putWord(bytes, game.rowCount);
    testing_support::putDword(bytes, static_cast<unsigned>(game.noDuplicates));
    putWord(bytes, static_cast<unsigned>(game.rows.size()));
    putRecord(bytes, game.secret, 0, 0);
    for (const SavedRow& row : game.rows) putRecord(bytes, row.pegs, row.misplaced, row.wellPlaced);
    return bytes;
}

SavedGame oneScoredRow() {
    SavedGame game;
    game.secret = {2, 5, 0};
    game.rows = {{{0, 2, 3}, 2, 0}};
    return game;
}

Script& Script::tap(int x, int y) {
    text_ += "tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return *this;
}

Script& Script::press(const std::string& label) {
    text_ += "press " + label + "\n";
    return *this;
}

Script& Script::type(const std::string& text) {
    text_ += "type " + text + "\n";
    return *this;
}

Script& Script::key(const std::string& name) {
    text_ += "key " + name + "\n";
    return *this;
}

Script& Script::snapshot(const std::filesystem::path& file) {
    text_ += "snapshot " + file.string() + "\n";
    return *this;
}

Script& Script::close() {
    text_ += "close\n";
    return *this;
}

Script& Script::menuCommand(const std::string& item) {
    return press("Menu").press(item);
}

Script& Script::newGameButton() {
    return tap(NEW_GAME_BUTTON);
}

Script& Script::validateButton() {
    return tap(VALIDATE_BUTTON);
}

Script& Script::giveUpButton() {
    return tap(GIVE_UP_BUTTON);
}

Script& Script::placePeg(int row, int hole, int colour, int colorCount) {
    const POINT at = holeCentre(row, hole);
    return tap(at).tap(swatchCentre(paletteCorner(at, colorCount), colour));
}

Script& Script::fillRow(int row, const std::vector<int>& colours, int colorCount) {
    for (std::size_t hole = 0; hole < colours.size(); ++hole)
        placePeg(row, static_cast<int>(hole), colours[hole], colorCount);
    return *this;
}

Device::Device() : root_(folder_ / "device"), shots_(folder_ / "shots") {
    std::filesystem::create_directories(shots_);
}

std::filesystem::path Device::savedGamePath() const {
    return root() / "Program Files" / "Vornik" / "Vornik.dta";
}

std::filesystem::path Device::shotFile(const std::string& name) const {
    return shots_ / name;
}

ppc::Surface Device::shot(const std::string& name) const {
    ppc::Surface image;
    EXPECT_TRUE(testing_support::readPng(shotFile(name), &image)) << "no snapshot " << name;
    return image;
}

void Device::writeSavedGame(const SavedGame& game) const {
    testing_support::writeFile(savedGamePath(), savedGameBytes(game));
}

void Device::writeSettings(std::optional<DWORD> holes, std::optional<DWORD> colours,
                           std::optional<DWORD> noDuplicates) const {
    std::ostringstream text;
    text << "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\quelbar\\Vornik]\n";
    const auto put = [&text](const char* name, std::optional<DWORD> value) {
        if (!value) return;
        char line[64];
        std::snprintf(line, sizeof line, "\"%s\"=dword:%08x\n", name, static_cast<unsigned>(*value));
        text << line;
    };
    put("NBTrous", holes);
    put("NBCouleurs", colours);
    put("SansDoublons", noDuplicates);
    testing_support::writeFile(hivePath(), text.str());
}

std::optional<DWORD> Device::setting(const std::string& name) const {
    const std::string hive = testing_support::readFile(hivePath());
    const std::string key = "[HKEY_CURRENT_USER\\Software\\quelbar\\Vornik]";
    const std::size_t start = hive.find(key);
    if (start == std::string::npos) return std::nullopt;
    const std::size_t end = hive.find("\n[", start + key.size());
    const std::string section = hive.substr(start, end == std::string::npos ? end : end - start);
    const std::string prefix = "\n\"" + name + "\"=dword:";
    const std::size_t at = section.find(prefix);
    if (at == std::string::npos) return std::nullopt;
    const std::string digits = section.substr(at + prefix.size(), 8);
    if (digits.size() != 8 || digits.find_first_not_of("0123456789abcdef") != std::string::npos) return std::nullopt;
    return static_cast<DWORD>(std::stoul(digits, nullptr, 16));
}

testing_support::ChildResult Device::run(const Script& script, const std::string& faults,
                                         const std::vector<std::string>& arguments,
                                         const std::map<std::string, std::string>& locale) const {
    const std::filesystem::path scriptFile = shots_ / "run.script";
    testing_support::writeFile(scriptFile, script.text());
    std::vector<std::string> commandLine{VORNIK_EXECUTABLE};
    commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
    std::map<std::string, std::string> environment = locale;
    environment.insert({{"VORNIK_DISPLAY", "headless"},
                        {"VORNIK_SCRIPT", scriptFile.string()},
                        {"VORNIK_DEVICE_DIR", root().string()},
                        {"VORNIK_FAIL", faults}});
    return testing_support::runChild(commandLine, environment);
}

testing::AssertionResult endedCleanly(const testing_support::ChildResult& result, int code) {
    if (result.timedOut) return testing::AssertionFailure() << "the program did not end";
    if (result.exitCode != code) {
        return testing::AssertionFailure() << "exit code " << result.exitCode << " (signal " << result.signal
                                           << "), not " << code << "; standard error:\n"
                                           << result.errors;
    }
    for (const char* report : {"Sanitizer", "runtime error", "LeakSanitizer"}) {
        if (result.errors.find(report) != std::string::npos)
            return testing::AssertionFailure() << "a sanitizer spoke:\n" << result.errors;
    }
    return testing::AssertionSuccess();
}

}  // namespace app_test
