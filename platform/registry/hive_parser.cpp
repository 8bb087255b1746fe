// parseHive: the registry editor's format line by line, as a person may have edited it.
#include <cstdint>
#include <optional>

#include "core/utf.h"
#include "hive_text.h"
#include "kernel/case_fold.h"

namespace ppc::registry {

namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kOldHeader = "REGEDIT4";
constexpr std::u16string_view kRootName = u"HKEY_CURRENT_USER";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

void skipBlanks(std::string_view& text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One to eight hex digits, taken from the front of `text`.
std::optional<std::uint32_t> readHexNumber(std::string_view& text) {
    std::uint32_t value = 0;
    std::size_t digits = 0;
    while (digits < text.size() && hexDigit(text[digits]) >= 0) {
        if (digits == 8) return std::nullopt;
        value = (value << 4) | static_cast<std::uint32_t>(hexDigit(text[digits]));
        ++digits;
    }
    if (digits == 0) return std::nullopt;
    text.remove_prefix(digits);
    return value;
}

// Nothing left on the line but blanks and perhaps a comment.
bool atEndOfLine(std::string_view text) {
    skipBlanks(text);
    return text.empty() || text.front() == ';';
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(text[i]) != lower(prefix[i])) return false;
    }
    return true;
}

// The text as UTF-8, whatever of the two encodings the file is in.
bool decode(std::string_view bytes, std::string* text, std::string* problem) {
    if (bytes.size() > kMaxHiveBytes) {
        *problem = "the file is larger than the registry can be";
        return false;
    }
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        if (bytes.size() % 2 != 0) {
            *problem = "a UTF-16 file with an odd number of bytes";
            return false;
        }
        std::u16string units;
        units.reserve(bytes.size() / 2 - 1);
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                  (static_cast<unsigned char>(bytes[i + 1]) << 8)));
        }
        *text = toUtf8(units);
        return true;
    }
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    *text = std::string(bytes);
    return true;
}

// Takes comments, blank lines, spaces around names and bytes, and hex lines continued with a
// backslash, as the editor itself does.
class Parser {
public:
    Parser(std::string_view text, Key* hive) : rest_(text), hive_(hive) {}

    bool run() {
        std::string_view line;
        bool headerSeen = false;
        while (nextLine(&line)) {
            line = trim(line);
            if (line.empty() || line.front() == ';') continue;
            if (!headerSeen) {
                if (line != kHeader && line != kOldHeader)
                    return fail("the first line is not \"" + std::string(kHeader) + "\"");
                headerSeen = true;
            } else if (line.front() == '[') {
                if (!readSection(line)) return false;
            } else if (line.front() == '"' || line.front() == '@') {
                if (!readValue(line)) return false;
            } else {
                return fail("neither a key in brackets nor a value");
            }
        }
        return true;
    }

    const std::string& problem() const { return problem_; }

private:
    bool nextLine(std::string_view* line) {
        if (finished_) return false;
        const std::size_t end = rest_.find('\n');
        *line = rest_.substr(0, end);
        if (end == std::string_view::npos) {
            finished_ = true;
        } else {
            rest_.remove_prefix(end + 1);
        }
        if (!line->empty() && line->back() == '\r') line->remove_suffix(1);
        ++lineNumber_;
        return true;
    }

    bool fail(const std::string& why) {
        problem_ = "line " + std::to_string(lineNumber_) + ": " + why;
        return false;
    }

    // "[HKEY_CURRENT_USER\A\B]" makes the key and its parents; "[-...]" removes it.
    bool readSection(std::string_view line) {
        if (line.size() < 2 || line.back() != ']') return fail("a key without its closing bracket");
        std::string_view inside = line.substr(1, line.size() - 2);
        const bool removal = !inside.empty() && inside.front() == '-';
        if (removal) inside.remove_prefix(1);
        const std::u16string path = fromUtf8(inside);
        KeyPath names;
        std::size_t start = 0;
        bool first = true;
        while (true) {
            const std::size_t end = path.find(u'\\', start);
            const std::u16string_view name = std::u16string_view(path).substr(
                start, end == std::u16string::npos ? std::u16string::npos : end - start);
            if (first) {
                if (!kernel::equalsIgnoringCase(name, kRootName)) return fail("a key outside HKEY_CURRENT_USER");
                first = false;
            } else {
                if (name.empty()) return fail("a key with an empty name");
                if (name.size() > kMaxKeyNameLength) return fail("a key name longer than 255 characters");
                if (names.size() == kMaxKeyDepth) return fail("keys nested too deep");
                names.emplace_back(name);
            }
            if (end == std::u16string::npos) break;
            start = end + 1;
        }
        if (removal) {
            current_ = nullptr;
            if (names.empty()) return fail("HKEY_CURRENT_USER itself cannot be removed");
            const KeyPath parentPath(names.begin(), names.end() - 1);
            if (Key* parent = findKey(*hive_, parentPath)) parent->removeSubkey(names.back());
            return true;
        }
        current_ = &makeKey(*hive_, names);
        return true;
    }

    // A quoted string with \\ and \" as its only escapes, taken from the front of `text`. The
    // runs between escapes are taken whole: a value may be megabytes long.
    bool readQuoted(std::string_view& text, std::string* result) {
        text.remove_prefix(1);
        result->clear();
        while (!text.empty()) {
            const std::size_t special = text.find_first_of("\"\\");
            if (special == std::string_view::npos) break;
            result->append(text.substr(0, special));
            const char c = text[special];
            text.remove_prefix(special + 1);
            if (c == '"') return true;
            if (text.empty() || (text.front() != '\\' && text.front() != '"'))
                return fail("a backslash that escapes nothing");
            result->push_back(text.front());
            text.remove_prefix(1);
        }
        return fail("a string without its closing quote");
    }

    // "Name"=data or @=data, where data is "text", dword:, hex:, hex(N): or - (removal).
    bool readValue(std::string_view line) {
        std::u16string name;
        if (line.front() == '@') {
            line.remove_prefix(1);
        } else {
            std::string quoted;
            if (!readQuoted(line, &quoted)) return false;
            name = fromUtf8(quoted);
            if (name.size() > kMaxValueNameLength) return fail("a value name longer than 16383 characters");
        }
        skipBlanks(line);
        if (line.empty() || line.front() != '=') return fail("a value name without '='");
        line.remove_prefix(1);
        skipBlanks(line);
        if (!current_) return fail("a value outside any key");

        if (!line.empty() && line.front() == '-') {
            line.remove_prefix(1);
            if (!atEndOfLine(line)) return fail("text after a removal");
            current_->removeValue(name);
            return true;
        }
        DWORD type = REG_SZ;
        std::vector<BYTE> data;
        if (!line.empty() && line.front() == '"') {
            std::string text;
            if (!readQuoted(line, &text)) return false;
            const std::u16string units = fromUtf8(text);
            if ((units.size() + 1) * 2 > kMaxValueBytes) return fail("a value larger than the registry takes");
            data.assign((units.size() + 1) * 2, 0);
            BYTE* byte = data.data();
            for (const char16_t unit : units) {
                *byte++ = static_cast<BYTE>(unit & 0xFF);
                *byte++ = static_cast<BYTE>(unit >> 8);
            }
        } else if (startsWithIgnoringCase(line, "dword:")) {
            line.remove_prefix(6);
            skipBlanks(line);
            const auto number = readHexNumber(line);
            if (!number) return fail("a dword that is not one to eight hex digits");
            type = REG_DWORD;
            for (int shift = 0; shift < 32; shift += 8) data.push_back(static_cast<BYTE>(*number >> shift));
        } else if (startsWithIgnoringCase(line, "hex")) {
            line.remove_prefix(3);
            type = REG_BINARY;
            if (!line.empty() && line.front() == '(') {
                line.remove_prefix(1);
                const auto number = readHexNumber(line);
                if (!number || line.empty() || line.front() != ')')
                    return fail("a hex(N) type that is not a hex number");
                line.remove_prefix(1);
                type = *number;
            }
            if (line.empty() || line.front() != ':') return fail("hex data without ':'");
            line.remove_prefix(1);
            if (!readBytes(line, &data)) return false;
            line = {};
        } else {
            return fail("data of no known form");
        }
        if (!atEndOfLine(line)) return fail("text after the value's data");
        current_->setValue(name, type, std::move(data));
        return true;
    }

    // Comma-separated bytes; a line ending in a backslash goes on with the next one.
    bool readBytes(std::string_view line, std::vector<BYTE>* data) {
        bool expectByte = false;
        while (true) {
            skipBlanks(line);
            if (line.empty() || line.front() == ';') break;
            if (line.front() == '\\' && atEndOfLine(line.substr(1))) {
                if (!nextLine(&line)) return fail("a continued line at the end of the file");
                continue;
            }
            if (!expectByte && !data->empty()) {
                if (line.front() != ',') return fail("bytes not separated by commas");
                line.remove_prefix(1);
                expectByte = true;
                continue;
            }
            const int high = hexDigit(line.front());
            if (high < 0) return fail("a byte that is not hex");
            line.remove_prefix(1);
            int value = high;
            if (!line.empty() && hexDigit(line.front()) >= 0) {
                value = value * 16 + hexDigit(line.front());
                line.remove_prefix(1);
            }
            if (data->size() == kMaxValueBytes) return fail("a value larger than the registry takes");
            data->push_back(static_cast<BYTE>(value));
            expectByte = false;
        }
        if (expectByte) return fail("a comma with no byte after it");
        return true;
    }

    std::string_view rest_;
    bool finished_ = false;
    Key* hive_;
    Key* current_ = nullptr;
    std::size_t lineNumber_ = 0;
    std::string problem_;
};

}  // namespace

bool parseHive(std::string_view bytes, Key* hive, std::string* problem) {
    std::string text;
    std::string why;
    Key parsed;
    bool good = decode(bytes, &text, &why);
    if (good) {
        Parser parser(text, &parsed);
        good = parser.run();
        if (!good) why = parser.problem();
    }
    if (!good) {
        if (problem) *problem = why;
        return false;
    }
    if (hive) *hive = std::move(parsed);
    return true;
}

}  // namespace ppc::registry
