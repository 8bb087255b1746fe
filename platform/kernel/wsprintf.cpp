// wsprintfW and wvsprintfW: the device's own small printf, with its types, flags and limit.
#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>

#include <windows.h>

#include "core/utf.h"
#include "failure.h"
#include "fault_point.h"

namespace {

// The documented buffer limit, taken as WCHARs with the terminating zero among them, so that a
// caller's 1024-character buffer is always enough.
constexpr std::size_t kBufferLimit = 1024;
constexpr int kLargestField = static_cast<int>(kBufferLimit);

class Output {
public:
    explicit Output(LPWSTR buffer) : buffer_(buffer) {}
    void put(char16_t unit) {
        if (count_ + 1 < kBufferLimit) buffer_[count_++] = unit;
    }
    void put(std::u16string_view text) {
        for (const char16_t unit : text) put(unit);
    }
    void repeat(char16_t unit, int times) {
        for (int i = 0; i < times; ++i) put(unit);
    }
    int finish() {
        buffer_[count_] = 0;
        return static_cast<int>(count_);
    }

private:
    LPWSTR buffer_;
    std::size_t count_ = 0;
};

enum class Size { Default, Short, Long };

struct Field {
    bool leftAligned = false;
    bool hexPrefix = false;
    bool zeroPadded = false;
    int width = 0;
    int precision = -1;  // none given
    Size size = Size::Default;
    char16_t type = 0;
};

int readNumber(LPCWSTR& cursor) {
    int value = 0;
    while (*cursor >= u'0' && *cursor <= u'9') {
        value = value * 10 + (*cursor - u'0');
        if (value > kLargestField) value = kLargestField;
        ++cursor;
    }
    return value;
}

// The part of a field after '%', up to and including its type; the cursor ends past it.
Field readField(LPCWSTR& cursor) {
    Field field;
    for (;; ++cursor) {
        if (*cursor == u'-') field.leftAligned = true;
        else if (*cursor == u'#') field.hexPrefix = true;
        else if (*cursor == u'0') field.zeroPadded = true;
        else break;
    }
    field.width = readNumber(cursor);
    if (*cursor == u'.') {
        ++cursor;
        field.precision = readNumber(cursor);
    }
    if (*cursor == u'h') {
        field.size = Size::Short;
        ++cursor;
    } else if (*cursor == u'l') {
        field.size = Size::Long;
        ++cursor;
    }
    field.type = *cursor;
    if (*cursor) ++cursor;
    return field;
}

// Prefix (sign, "0x"), zeros and body, padded to the width on the side the flags say.
void emit(Output& out, const Field& field, std::u16string_view prefix, std::u16string_view body) {
    const int length = static_cast<int>(prefix.size() + body.size());
    const int padding = field.width > length ? field.width - length : 0;
    if (field.leftAligned) {
        out.put(prefix);
        out.put(body);
        out.repeat(u' ', padding);
    } else if (field.zeroPadded) {
        out.put(prefix);
        out.repeat(u'0', padding);
        out.put(body);
    } else {
        out.repeat(u' ', padding);
        out.put(prefix);
        out.put(body);
    }
}

void emitNumber(Output& out, const Field& field, std::uint32_t magnitude, bool negative) {
    const bool upper = field.type == u'X';
    const unsigned base = field.type == u'x' || field.type == u'X' ? 16 : 10;
    const char16_t* digits = upper ? u"0123456789ABCDEF" : u"0123456789abcdef";
    std::u16string body;
    do {
        body.insert(body.begin(), digits[magnitude % base]);
        magnitude /= base;
    } while (magnitude != 0);
    // A precision is a least number of digits.
    if (field.precision > 0 && body.size() < static_cast<std::size_t>(field.precision))
        body.insert(0, static_cast<std::size_t>(field.precision) - body.size(), u'0');
    std::u16string_view prefix;
    if (negative) prefix = u"-";
    else if (base == 16 && field.hexPrefix) prefix = upper ? u"0X" : u"0x";
    emit(out, field, prefix, body);
}

void emitText(Output& out, const Field& field, std::u16string_view text) {
    if (field.precision >= 0 && text.size() > static_cast<std::size_t>(field.precision))
        text = text.substr(0, static_cast<std::size_t>(field.precision));
    emit(out, field, {}, text);
}

std::u16string_view wideText(const WCHAR* text) {
    return text ? std::u16string_view(text, ppc::length16(text)) : std::u16string_view(u"(null)");
}

// Single-byte strings come from the host's sources, so they are UTF-8.
std::u16string narrowText(const char* text) {
    return text ? ppc::fromUtf8(text) : std::u16string(u"(null)");
}

int formatInto(LPWSTR output, LPCWSTR format, va_list arguments) {
    if (!output) return ppc::kernel::failWith(ERROR_INVALID_PARAMETER, 0);
    Output out(output);
    if (!format) return out.finish();
    va_list next;
    va_copy(next, arguments);
    for (LPCWSTR cursor = format; *cursor;) {
        if (*cursor != u'%') {
            out.put(*cursor++);
            continue;
        }
        ++cursor;
        const Field field = readField(cursor);
        // "%S" and "%C" are the single-byte forms, as "%hs" and "%hc".
        const bool narrow = field.type == u'S' || field.type == u'C' || field.size == Size::Short;
        switch (field.type) {
            case u'd':
            case u'i': {
                int value = va_arg(next, int);
                if (field.size == Size::Short) value = static_cast<std::int16_t>(value);
                const bool negative = value < 0;
                const auto magnitude = negative ? 0u - static_cast<std::uint32_t>(value)
                                                : static_cast<std::uint32_t>(value);
                emitNumber(out, field, magnitude, negative);
                break;
            }
            case u'u':
            case u'x':
            case u'X': {
                auto value = static_cast<std::uint32_t>(va_arg(next, unsigned int));
                if (field.size == Size::Short) value = static_cast<std::uint16_t>(value);
                emitNumber(out, field, value, false);
                break;
            }
            case u'c':
            case u'C': {
                const int value = va_arg(next, int);
                const char16_t unit = narrow ? static_cast<char16_t>(static_cast<unsigned char>(value))
                                             : static_cast<char16_t>(value);
                emitText(out, field, std::u16string_view(&unit, 1));
                break;
            }
            case u's':
            case u'S':
                if (narrow) emitText(out, field, narrowText(va_arg(next, const char*)));
                else emitText(out, field, wideText(va_arg(next, const WCHAR*)));
                break;
            case 0: break;
            default:
                // No field of that type: the character itself, as "%%" gives "%".
                out.put(field.type);
                break;
        }
    }
    va_end(next);
    return out.finish();
}

// A failure on request answers an empty text, shorter than any format asks.
int failedOnRequest(LPWSTR output) {
    if (output) output[0] = 0;
    return 0;
}

}  // namespace

int wvsprintfW(LPWSTR output, LPCWSTR format, va_list arguments) {
    if (ppc::kernel::failNow("wvsprintfW")) return failedOnRequest(output);
    return formatInto(output, format, arguments);
}

int wsprintfW(LPWSTR output, LPCWSTR format, ...) {
    if (ppc::kernel::failNow("wsprintfW")) return failedOnRequest(output);
    va_list arguments;
    va_start(arguments, format);
    const int written = formatInto(output, format, arguments);
    va_end(arguments);
    return written;
}
