// Reading scripts: every command, what is skipped, and every error with its line.
// Sources: the layer's own: its screen and backends, which no call of the device describes.
#include <gtest/gtest.h>

#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/utf.h"
#include "display/display.h"
#include "support/case_names.h"

namespace {

using ppc::display::ScriptCommand;

// One command as a line of text, so that a table can say what it expects.
std::string describe(const ScriptCommand& command) {
    const std::string at = " @" + std::to_string(command.line);
    switch (command.type) {
        case ScriptCommand::Type::Tap: return "tap " + std::to_string(command.x) + " " + std::to_string(command.y) + at;
        case ScriptCommand::Type::Press: return "press [" + ppc::toUtf8(command.text) + "]" + at;
        case ScriptCommand::Type::Type: return "type [" + ppc::toUtf8(command.text) + "]" + at;
        case ScriptCommand::Type::Key:
            return "key " + std::to_string(command.key) + (command.shift ? "+shift" : "") +
                   (command.ctrl ? "+ctrl" : "") + at;
        case ScriptCommand::Type::Snapshot: return "snapshot [" + command.file + "]" + at;
        case ScriptCommand::Type::Close: return "close" + at;
        case ScriptCommand::Type::Call: return "call" + at;
        case ScriptCommand::Type::Invalid: return "invalid [" + ppc::toUtf8(command.text) + "]" + at;
    }
    return "?";
}

std::vector<std::string> parsed(const std::string& script) {
    std::vector<std::string> result;
    for (const ScriptCommand& command : ppc::display::parseScript(script)) result.push_back(describe(command));
    return result;
}

struct ScriptCase {
    const char* name;
    std::string script;
    std::vector<std::string> expected;
};

void PrintTo(const ScriptCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<ScriptCase> kCases = {
    {"each command",
     "tap 0 0\ntap 239 319\npress OK\ntype 42\nsnapshot out.png\nclose\n",
     {"tap 0 0 @1", "tap 239 319 @2", "press [OK] @3", "type [42] @4", "snapshot [out.png] @5", "close @6"}},
    {"every key",
     "key Enter\nkey Escape\nkey Tab\nkey Shift+Tab\nkey Backspace\nkey Up\nkey Down\nkey Left\nkey Right",
     {"key 13 @1", "key 27 @2", "key 9 @3", "key 9+shift @4", "key 8 @5", "key 38 @6", "key 40 @7", "key 37 @8",
      "key 39 @9"}},
    {"the device's other keys: Home, End, the digits, F11 and Ctrl with a letter",
     "key Home\nkey End\nkey 0\nkey 9\nkey F11\nkey Ctrl+N\nkey Ctrl+Q\nkey Ctrl+A\nkey Ctrl+Z",
     {"key 36 @1", "key 35 @2", "key 48 @3", "key 57 @4", "key 122 @5", "key 78+ctrl @6", "key 81+ctrl @7",
      "key 65+ctrl @8", "key 90+ctrl @9"}},
    {"Ctrl goes with a capital letter only", "key Ctrl+n", {"invalid [line 1: unknown key \"Ctrl+n\"] @1"}},
    {"Ctrl alone", "key Ctrl+", {"invalid [line 1: unknown key \"Ctrl+\"] @1"}},
    {"Ctrl with a digit", "key Ctrl+1", {"invalid [line 1: unknown key \"Ctrl+1\"] @1"}},
    {"a number is not a key", "key 10", {"invalid [line 1: unknown key \"10\"] @1"}},
    {"a capital letter is the letter's key", "key A\nkey H\nkey Z", {"key 65 @1", "key 72 @2", "key 90 @3"}},
    {"a small letter is no key name", "key h", {"invalid [line 1: unknown key \"h\"] @1"}},
    {"nor is a letter with Shift", "key Shift+H", {"invalid [line 1: unknown key \"Shift+H\"] @1"}},
    {"comments and blank lines keep the numbering",
     "# a demo\n\n   \n\t# indented comment\ntap 5 6\n\n#tap 1 1\nclose",
     {"tap 5 6 @5", "close @8"}},
    {"the label is the rest of the line, spaces, accents and case kept",
     "press Nouvelle partie\npress  Réessayer \npress ok",
     {"press [Nouvelle partie] @1", "press [ Réessayer ] @2", "press [ok] @3"}},
    {"typed text is the rest of the line, as UTF-16",
     "type Hélène a 5 ans\ntype  \ntype #1",
     {"type [Hélène a 5 ans] @1", "type [ ] @2", "type [#1] @3"}},
    {"a snapshot file name may hold spaces", "snapshot shots/after tap.png", {"snapshot [shots/after tap.png] @1"}},
    {"Windows line ends and blanks around numbers",
     "tap 1 2\r\n  tap   3\t4  \r\nkey Enter \r\nclose\r\n",
     {"tap 1 2 @1", "tap 3 4 @2", "key 13 @3", "close @4"}},
    {"an empty script", "", {}},
    {"unknown command ends the list",
     "tap 1 1\nswipe 1 2\ntap 2 2",
     {"tap 1 1 @1", "invalid [line 2: unknown command \"swipe\"] @2"}},
    {"commands are case sensitive", "Tap 1 1", {"invalid [line 1: unknown command \"Tap\"] @1"}},
    {"bad first number", "\ntap x 2", {"invalid [line 2: bad number \"x\"] @2"}},
    {"bad second number", "tap 2 3.5", {"invalid [line 1: bad number \"3.5\"] @1"}},
    {"number too large", "tap 99999999999 1", {"invalid [line 1: bad number \"99999999999\"] @1"}},
    {"off the right edge", "tap 240 0", {"invalid [line 1: (240, 0) is off the 240 x 320 screen] @1"}},
    {"off the bottom edge", "tap 0 320", {"invalid [line 1: (0, 320) is off the 240 x 320 screen] @1"}},
    {"negative", "tap -1 5", {"invalid [line 1: (-1, 5) is off the 240 x 320 screen] @1"}},
    {"tap needs two numbers", "tap 5", {"invalid [line 1: tap needs X and Y] @1"}},
    {"tap takes two numbers only", "tap 5 6 7", {"invalid [line 1: tap takes only X and Y] @1"}},
    {"unknown key", "key enter", {"invalid [line 1: unknown key \"enter\"] @1"}},
    {"key without a name", "key", {"invalid [line 1: key needs a key name] @1"}},
    {"press without a label", "press", {"invalid [line 1: press needs a label] @1"}},
    {"press with a lone blank", "press ", {"invalid [line 1: press needs a label] @1"}},
    {"type without text", "type", {"invalid [line 1: type needs the text to type] @1"}},
    {"snapshot without a file", "snapshot", {"invalid [line 1: snapshot needs a file name] @1"}},
    {"close with an argument", "close now", {"invalid [line 1: close takes no argument] @1"}},
};

class ScriptParser : public testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptParser, ReadsTheCommands) {
    EXPECT_EQ(parsed(GetParam().script), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ScriptParser, testing::ValuesIn(kCases), testing_support::namedBy(&ScriptCase::name));

TEST(ScriptFunctions, BuildTheCommandsTheParserReads) {
    const std::vector<ScriptCommand> read = ppc::display::parseScript(
        "tap 3 4\npress Menu\ntype é\nkey Shift+Tab\nkey Ctrl+Q\nkey H\nsnapshot a.png\nclose");
    std::vector<ScriptCommand> built = {
        ppc::display::tap(3, 4),         ppc::display::press(u"Menu"),        ppc::display::typeText(u"é"),
        ppc::display::key(VK_TAB, true), ppc::display::key('Q', false, true), ppc::display::key('H'),
        ppc::display::snapshot("a.png"), ppc::display::closeRequest()};
    ASSERT_EQ(read.size(), built.size());
    for (std::size_t i = 0; i < built.size(); ++i) {
        built[i].line = static_cast<int>(i + 1);
        EXPECT_EQ(describe(read[i]), describe(built[i]));
    }
    EXPECT_EQ(describe(ppc::display::key(VK_RETURN)), "key 13 @0");
    int runs = 0;
    const ScriptCommand later = ppc::display::call([&runs] { ++runs; });
    ASSERT_EQ(later.type, ScriptCommand::Type::Call);
    later.call();
    EXPECT_EQ(runs, 1);
}

}  // namespace
