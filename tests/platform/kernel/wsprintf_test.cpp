// wsprintfW: the types, flags, widths and precisions the device's programs use, and its limit.
// Sources: wsprintfW's documented format (types, flags, width, precision, the l and h sizes, no floating point),
// unless a test says otherwise.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include <windows.h>

#include "core/utf.h"

namespace {

// Formats through wvsprintfW into a local buffer and compares the text with what the device's
// programs expect. The formatted helper gathers the variable arguments, checks that the returned
// length matches the text up to its terminator, and hands back a string. The table tests feed it
// one argument per format, and the limit test calls wsprintfW directly because it has to look at
// the buffer beyond the terminator.
std::u16string formatted(LPCWSTR format, ...) {
    WCHAR buffer[1100];
    va_list arguments;
    va_start(arguments, format);
    const int length = wvsprintfW(buffer, format, arguments);
    va_end(arguments);
    EXPECT_EQ(static_cast<std::size_t>(length), std::u16string(buffer).size());
    return buffer;
}

struct NumberCase {
    const char16_t* format;
    int value;
    const char16_t* expected;
};

// The layer's choice: an unknown type such as %y is copied without its %.
TEST(Wsprintf, NumbersTakeTheirTypeFlagsWidthAndPrecision) {
    // clang-format off
    const NumberCase cases[] = {
        {u"Err : 0x%08X", 0x57,                          u"Err : 0x00000057"},
        {u"Err : 0x%08X", static_cast<int>(0xDEADBEEF),  u"Err : 0xDEADBEEF"},
        {u"%d",           -5,                            u"-5"},
        {u"%i",           12,                            u"12"},
        {u"%5d|",         42,                            u"   42|"},
        {u"%-5d|",        42,                            u"42   |"},
        {u"%05d",         -42,                           u"-0042"},
        {u"%-05d|",       7,                             u"7    |"},
        {u"%2d",          12345,                         u"12345"},
        {u"%.3d",         7,                             u"007"},
        {u"%.0d",         0,                             u"0"},
        {u"%d",           static_cast<int>(0x80000000),  u"-2147483648"},
        {u"%u",           -1,                            u"4294967295"},
        {u"%x",           255,                           u"ff"},
        {u"%X",           0xABC,                         u"ABC"},
        {u"%#x",          255,                           u"0xff"},
        {u"%#X",          255,                           u"0XFF"},
        {u"%08x",         0xBEEF,                        u"0000beef"},
        {u"%ld",          -1,                            u"-1"},
        {u"%lu",          static_cast<int>(3000000000u), u"3000000000"},
        {u"%lX",          0x57,                          u"57"},
        {u"%hd",          0x18000,                       u"-32768"},
        {u"%hu",          0x12345,                       u"9029"},
        {u"%hx",          0x12345,                       u"2345"},
        {u"%c",           u'A',                          u"A"},
        {u"%c",           u'é',                          u"é"},
        {u"%3c|",         u'x',                          u"  x|"},
        {u"%hc",          'z',                           u"z"},
        {u"100%%",        0,                             u"100%"},
        {u"%y",           0,                             u"y"},
    };
    // clang-format on
    for (const NumberCase& test : cases) {
        SCOPED_TRACE(ppc::toUtf8(test.format));
        EXPECT_EQ(formatted(test.format, test.value), test.expected);
    }
}

struct TextCase {
    const char16_t* format;
    const char16_t* text;
    const char16_t* expected;
};

// The layer's choice: a null string is written (null).
TEST(Wsprintf, WideStringsTakeWidthPrecisionAndAlignment) {
    // clang-format off
    const TextCase cases[] = {
        {u"%s",      u"abc",        u"abc"},
        {u"[%5s]",   u"abc",        u"[  abc]"},
        {u"[%-5s]",  u"abc",        u"[abc  ]"},
        {u"[%.2s]",  u"abc",        u"[ab]"},
        {u"[%5.1s]", u"abc",        u"[    a]"},
        {u"[%ls]",   u"abc",        u"[abc]"},
        {u"[%s]",    nullptr,       u"[(null)]"},
        {u"%s",      u"Échec : ok", u"Échec : ok"},
        {u"%s",      u"",           u""},
    };
    // clang-format on
    for (const TextCase& test : cases) {
        SCOPED_TRACE(ppc::toUtf8(test.format));
        EXPECT_EQ(formatted(test.format, test.text), test.expected);
    }
}

// Documented: %hs and %S take single-byte strings. The layer's choice: they are the host's UTF-8.
TEST(Wsprintf, SingleByteStringsAreTheHostsUtf8) {
    // The é takes two bytes in the source string and must come out as one wide unit, so the bytes
    // are decoded and not merely widened.
    EXPECT_EQ(formatted(u"%hs|%S", "abc", "gagné"), u"abc|gagné");
}

TEST(Wsprintf, ArgumentsAreReadInOrderAtTheirOwnSizes) {
    // %ld and %lu are passed 32-bit values here. Reading a wider host long could take the wrong
    // bytes and put the arguments after it out of step.
    EXPECT_EQ(formatted(u"%ld %lu %s %d%c", -1, 2u, u"x", 3, u'!'), u"-1 2 x 3!");
}

// Documented: at most 1024 characters, the terminator included.
TEST(Wsprintf, OutputStopsAtTheDevicesLimit) {
    const std::u16string longText(2000, u'a');
    WCHAR buffer[1100];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // The limit is 1024 units with the terminator: 1023 letters, a zero at index 1023, and index
    // 1024 untouched.
    EXPECT_EQ(wsprintfW(buffer, u"%s", longText.c_str()), 1023);
    EXPECT_EQ(std::u16string(buffer), std::u16string(1023, u'a'));
    EXPECT_EQ(buffer[1024], u'#');
    // Padding counts towards the limit as well, so a width of 2000 is cut at the same place.
    EXPECT_EQ(wsprintfW(buffer, u"%2000d", 5), 1023);
}

}  // namespace
