// writeHive: the text a person expects to read in user.reg, the registry editor's own layout.
#include <cstdio>

#include "core/utf.h"
#include "hive_text.h"

namespace ppc::registry {

namespace {

// Continued hex lines stay within the editor's 80 columns.
constexpr std::size_t kLineWidth = 80;

bool isLineBreak(char16_t unit) {
    return unit == u'\r' || unit == u'\n';
}

bool hasLoneSurrogate(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isSurrogatePairAt(text, i)) ++i;
        else if (isSurrogate(text[i])) return true;
    }
    return false;
}

// The runs between the characters to escape are appended whole: a value may be megabytes long.
void appendQuoted(std::string& out, std::u16string_view text) {
    const std::string utf8 = toUtf8(text);
    std::string_view rest = utf8;
    out += '"';
    for (std::size_t special; (special = rest.find_first_of("\\\"")) != std::string_view::npos;) {
        out.append(rest.substr(0, special));
        out += '\\';
        out += rest[special];
        rest.remove_prefix(special + 1);
    }
    out.append(rest);
    out += '"';
}

// REG_SZ data that reads back the same from "text": one terminating zero and no other.
bool asQuotedText(const Value& value, std::u16string* text) {
    const std::vector<BYTE>& data = value.data;
    if (value.type != REG_SZ || data.size() < 2 || data.size() % 2 != 0) return false;
    if (data[data.size() - 2] != 0 || data[data.size() - 1] != 0) return false;
    text->assign(data.size() / 2 - 1, u'\0');
    char16_t* unit = text->data();
    for (std::size_t i = 0; i + 2 < data.size(); i += 2, ++unit) {
        *unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (*unit == 0) return false;
    }
    return isWritableName(*text);
}

void appendHex(std::string& out, std::size_t lineStart, const std::vector<BYTE>& data) {
    constexpr char kDigits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i > 0 && out.size() - lineStart + 3 + 1 > kLineWidth) {
            out += "\\\n  ";
            lineStart = out.size() - 2;
        }
        const char piece[3] = {kDigits[data[i] >> 4], kDigits[data[i] & 0xF], ','};
        out.append(piece, i + 1 < data.size() ? 3 : 2);
    }
}

void appendValue(std::string& out, const Value& value) {
    const std::size_t lineStart = out.size();
    if (value.name.empty()) out += '@';
    else appendQuoted(out, value.name);
    out += '=';
    std::u16string text;
    if (asQuotedText(value, &text)) {
        appendQuoted(out, text);
    } else if (value.type == REG_DWORD && value.data.size() == 4) {
        char number[16];
        const auto& d = value.data;
        std::snprintf(number, sizeof number, "dword:%08x",
                      static_cast<unsigned>(d[0] | (d[1] << 8) | (d[2] << 16)) | (static_cast<unsigned>(d[3]) << 24));
        out += number;
    } else {
        char type[24];
        if (value.type == REG_BINARY) std::snprintf(type, sizeof type, "hex:");
        else std::snprintf(type, sizeof type, "hex(%x):", static_cast<unsigned>(value.type));
        out += type;
        appendHex(out, lineStart, value.data);
    }
    out += '\n';
}

void appendSection(std::string& out, const Key& key, const std::string& path) {
    out += '[' + path + "]\n";
    for (const Value& value : key.values()) appendValue(out, value);
    out += '\n';
}

// Keys that hold nothing but subkeys are left out: their subkeys' sections make them again.
void appendSubkeys(std::string& out, const Key& key, const std::string& path) {
    for (const Key& subkey : key.subkeys()) {
        const std::string subkeyPath = path + '\\' + toUtf8(subkey.name());
        if (!subkey.values().empty() || subkey.subkeys().empty()) appendSection(out, subkey, subkeyPath);
        appendSubkeys(out, subkey, subkeyPath);
    }
}

}  // namespace

bool isWritableName(std::u16string_view name) {
    for (const char16_t unit : name) {
        if (unit == 0 || isLineBreak(unit)) return false;
    }
    return !hasLoneSurrogate(name);
}

std::string writeHive(const Key& hive) {
    std::string out = "Windows Registry Editor Version 5.00\n\n";
    const std::string root = "HKEY_CURRENT_USER";
    if (!hive.values().empty()) appendSection(out, hive, root);
    appendSubkeys(out, hive, root);
    return out;
}

}  // namespace ppc::registry
