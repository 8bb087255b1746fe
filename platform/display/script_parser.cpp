// Script files read into commands, and the same commands built by C++ tests.
#include <windows.h>

#include <charconv>
#include <optional>
#include <utility>

#include "../core/utf.h"
#include "display.h"

namespace ppc::display {

namespace {

struct KeyName {
    std::string_view name;
    unsigned virtualKey;
    bool shift;
};

constexpr KeyName kKeyNames[] = {
    {"Enter", VK_RETURN, false},   {"Escape", VK_ESCAPE, false}, {"Tab", VK_TAB, false},   {"Shift+Tab", VK_TAB, true},
    {"Backspace", VK_BACK, false}, {"Up", VK_UP, false},         {"Down", VK_DOWN, false}, {"Left", VK_LEFT, false},
    {"Right", VK_RIGHT, false},    {"Home", VK_HOME, false},     {"End", VK_END, false},   {"F11", VK_F11, false},
};

constexpr std::string_view kCtrlPrefix = "Ctrl+";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

ScriptCommand invalid(int line, const std::string& why) {
    return {.type = ScriptCommand::Type::Invalid,
            .text = fromUtf8("line " + std::to_string(line) + ": " + why),
            .line = line};
}

std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (status != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The words of `text` split at runs of blanks.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> result;
    text = trimmed(text);
    while (!text.empty()) {
        std::size_t end = 0;
        while (end < text.size() && !isBlank(text[end])) ++end;
        result.push_back(text.substr(0, end));
        text = trimmed(text.substr(end));
    }
    return result;
}

ScriptCommand parseTap(std::string_view arguments, int line) {
    const std::vector<std::string_view> numbers = words(arguments);
    if (numbers.size() < 2) return invalid(line, "tap needs X and Y");
    if (numbers.size() > 2) return invalid(line, "tap takes only X and Y");
    const std::optional<int> x = wholeNumber(numbers[0]);
    if (!x) return invalid(line, "bad number " + quoted(numbers[0]));
    const std::optional<int> y = wholeNumber(numbers[1]);
    if (!y) return invalid(line, "bad number " + quoted(numbers[1]));
    if (*x < 0 || *y < 0 || *x >= kScreenWidth || *y >= kScreenHeight) {
        return invalid(line, "(" + std::to_string(*x) + ", " + std::to_string(*y) + ") is off the " +
                                 std::to_string(kScreenWidth) + " x " + std::to_string(kScreenHeight) + " screen");
    }
    return tap(*x, *y);
}

ScriptCommand parseKey(std::string_view arguments, int line) {
    const std::string_view name = trimmed(arguments);
    if (name.empty()) return invalid(line, "key needs a key name");
    for (const KeyName& known : kKeyNames) {
        if (known.name == name) return key(known.virtualKey, known.shift);
    }
    // A digit is its own virtual key, as is a capital letter.
    if (name.size() == 1 && ((name[0] >= '0' && name[0] <= '9') || (name[0] >= 'A' && name[0] <= 'Z'))) {
        return key(static_cast<unsigned>(name[0]));
    }
    if (name.size() == kCtrlPrefix.size() + 1 && name.substr(0, kCtrlPrefix.size()) == kCtrlPrefix) {
        const char letter = name.back();
        if (letter >= 'A' && letter <= 'Z') return key(static_cast<unsigned>(letter), false, true);
    }
    return invalid(line, "unknown key " + quoted(name));
}

ScriptCommand commandOf(std::string_view word, std::string_view argument, int line) {
    if (word == "tap") return parseTap(argument, line);
    if (word == "key") return parseKey(argument, line);
    if (word == "close") return trimmed(argument).empty() ? closeRequest() : invalid(line, "close takes no argument");
    const char* needed = word == "press"      ? "a label"
                         : word == "type"     ? "the text to type"
                         : word == "snapshot" ? "a file name"
                                              : nullptr;
    if (!needed) return invalid(line, "unknown command " + quoted(word));
    if (argument.empty()) return invalid(line, std::string(word) + " needs " + needed);
    if (word == "press") return press(fromUtf8(argument));
    if (word == "type") return typeText(fromUtf8(argument));
    return snapshot(std::string(argument));
}

// Null for a line with nothing to run.
std::optional<ScriptCommand> parseLine(std::string_view line, int number) {
    std::string_view rest = line;
    while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
    if (trimmed(rest).empty() || rest.front() == '#') return std::nullopt;

    std::size_t wordEnd = 0;
    while (wordEnd < rest.size() && !isBlank(rest[wordEnd])) ++wordEnd;
    const std::string_view word = rest.substr(0, wordEnd);
    // Labels, texts and file names are the rest of the line after the one separating blank.
    const std::string_view argument = wordEnd < rest.size() ? rest.substr(wordEnd + 1) : std::string_view();

    ScriptCommand command = commandOf(word, argument, number);
    command.line = number;
    return command;
}

// The next command of `text` from *at, the lines up to it counted in *number; false at the end.
bool nextCommand(std::string_view text, std::size_t* at, int* number, ScriptCommand* command) {
    while (*at < text.size()) {
        const std::size_t end = text.find('\n', *at);
        std::string_view line = text.substr(*at, end == std::string_view::npos ? std::string_view::npos : end - *at);
        *at = end == std::string_view::npos ? text.size() : end + 1;
        ++*number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (std::optional<ScriptCommand> parsed = parseLine(line, *number)) {
            *command = std::move(*parsed);
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<ScriptCommand> parseScript(std::string_view text) {
    std::vector<ScriptCommand> commands;
    std::size_t at = 0;
    int number = 0;
    ScriptCommand command;
    while (nextCommand(text, &at, &number, &command)) {
        commands.push_back(std::move(command));
        if (commands.back().type == ScriptCommand::Type::Invalid) break;
    }
    return commands;
}

bool ScriptReader::next(ScriptCommand* command) {
    if (ended_ || !text_ || !nextCommand(*text_, &at_, &line_, command)) {
        ended_ = true;
        return false;
    }
    // Nothing runs after a line that cannot be run.
    if (command->type == ScriptCommand::Type::Invalid) ended_ = true;
    return true;
}

ScriptCommand tap(int x, int y) {
    return {.type = ScriptCommand::Type::Tap, .x = x, .y = y};
}

ScriptCommand press(std::u16string label) {
    return {.type = ScriptCommand::Type::Press, .text = std::move(label)};
}

ScriptCommand typeText(std::u16string text) {
    return {.type = ScriptCommand::Type::Type, .text = std::move(text)};
}

ScriptCommand key(unsigned virtualKey) {
    return key(virtualKey, false, false);
}

ScriptCommand key(unsigned virtualKey, bool shift, bool ctrl) {
    return {.type = ScriptCommand::Type::Key, .key = virtualKey, .shift = shift, .ctrl = ctrl};
}

ScriptCommand snapshot(std::string file) {
    return {.type = ScriptCommand::Type::Snapshot, .file = std::move(file)};
}

ScriptCommand closeRequest() {
    return {.type = ScriptCommand::Type::Close};
}

ScriptCommand call(std::function<void()> function) {
    return {.type = ScriptCommand::Type::Call, .call = std::move(function)};
}

}  // namespace ppc::display
