// The wide-string functions, case-insensitive comparison and MulDiv.
// Sources: documented behaviour, unless a test says otherwise; an error code that the call's documentation does not
// name is the layer's choice, the system code that means that failure.
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include <windows.h>

#include "core/utf.h"
#include "kernel/case_fold.h"

namespace {

// Checks the wide-string calls, case folding and MulDiv against tables and hand-counted positions.
// Comparison results go through sign first, because a comparison promises a negative, zero or
// positive number, not a particular one. The tests share no state, and the copying test fills its
// buffer with '#' so that units a call left alone can be told from those it wrote.
int sign(int value) {
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

// Documented: the C functions order by code unit. The layer's choice: lstrcmpW and lstrcmpiW too, rather than in the
// locale's word order (nothing of the program orders strings), case folded letter by letter.
TEST(WideStrings, ComparisonsOrderAndIgnoreCaseAsAsked) {
    // clang-format off
    const struct {
        const char16_t* first;
        const char16_t* second;
        int exact;
        int ignoringCase;
    } cases[] = {
        {u"abc",   u"abc",    0,  0},
        {u"abc",   u"ABC",    1,  0},
        {u"Été",   u"éTÉ",   -1,  0},
        {u"ÿ",     u"Ÿ",     -1,  0},
        {u"Ωμέγα", u"ΩΜέΓΑ",  1,  0},
        {u"ёж",    u"ЁЖ",     1,  0},
        {u"a",     u"b",     -1, -1},
        {u"ab",    u"abc",   -1, -1},
        {u"B",     u"a",     -1,  1},
        {u"",      u"",       0,  0},
    };
    // clang-format on
    for (const auto& test : cases) {
        SCOPED_TRACE(ppc::toUtf8(test.first) + " / " + ppc::toUtf8(test.second));
        EXPECT_EQ(sign(lstrcmpW(test.first, test.second)), test.exact);
        EXPECT_EQ(sign(wcscmp(test.first, test.second)), test.exact);
        EXPECT_EQ(sign(lstrcmpiW(test.first, test.second)), test.ignoringCase);
        EXPECT_EQ(sign(_wcsicmp(test.first, test.second)), test.ignoringCase);
        EXPECT_EQ(sign(lstrcmpiW(test.second, test.first)), -test.ignoringCase);
    }
}

TEST(WideStrings, CopiesStopWhereTheyMust) {
    WCHAR buffer[16];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // The count includes the terminator: 4 leaves room for "abc" and a zero at index 3, so index 4
    // keeps its '#'.
    EXPECT_EQ(lstrcpynW(buffer, u"abcdef", 4), buffer);
    EXPECT_EQ(std::u16string(buffer), u"abc");
    EXPECT_EQ(buffer[4], u'#');
    lstrcpynW(buffer, u"ab", 8);
    EXPECT_EQ(std::u16string(buffer), u"ab");

    EXPECT_EQ(lstrcpyW(buffer, u"Vor"), buffer);
    EXPECT_EQ(lstrcatW(buffer, u"nik"), buffer);
    EXPECT_EQ(std::u16string(buffer), u"Vornik");
    EXPECT_EQ(lstrlenW(buffer), 6);
    EXPECT_EQ(lstrlenW(nullptr), 0);
    EXPECT_EQ(wcslen(buffer), 6u);
    wcscpy(buffer, u"ab");
    wcscat(buffer, u"cd");
    EXPECT_EQ(std::u16string(buffer), u"abcd");

    // wcsncpy pads with zeros, and leaves out the terminator when the source fills the count.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    wcsncpy(buffer, u"ab", 4);
    // The explicit length of 5 keeps the zeros in the comparison; building from the pointer alone
    // would stop at the first one.
    EXPECT_EQ(std::u16string(buffer, 5), std::u16string(u"ab\0\0#", 5));
    // Three units are written and no terminator; the zero at index 3 is left from the padding of
    // the call before.
    wcsncpy(buffer, u"abcdef", 3);
    EXPECT_EQ(std::u16string(buffer, 5), std::u16string(u"abc\0#", 5));
}

TEST(WideStrings, SearchesFindTheFirstAndLastUnit) {
    // The backslashes stand at 0, 14 and 21, the capital V at 15 and 22, and the terminator, which
    // can be searched for too, at 32.
    WCHAR path[] = u"\\Program Files\\Vornik\\Vornik.exe";
    EXPECT_EQ(wcsrchr(path, u'\\'), path + 21);
    EXPECT_EQ(wcschr(path, u'\\'), path);
    EXPECT_EQ(wcschr(path, u'?'), nullptr);
    EXPECT_EQ(wcsrchr(path, u'?'), nullptr);
    EXPECT_EQ(wcschr(path, u'\0'), path + 32);
    const WCHAR* constant = path;
    EXPECT_EQ(wcsrchr(constant, u'V'), constant + 22);
    EXPECT_EQ(wcschr(constant, u'V'), constant + 15);
}

// The layer's choice: which letters fold to which, for the comparisons without case and the names of files.
TEST(CaseFold, LettersOfOtherScriptsAndSignsStayThemselves) {
    // U+00F7 and U+00D7 lie 0x20 apart like a Latin-1 letter pair, so a plain range rule would
    // wrongly fold one into the other.
    for (const char16_t unit : {u'0', u'_', u'[', u'÷', u'×', u'ß', u'中', u'\xD800'}) {
        EXPECT_EQ(ppc::kernel::foldCase(unit), unit) << static_cast<int>(unit);
    }
    EXPECT_EQ(ppc::kernel::foldCase(u'ç'), u'Ç');
    EXPECT_EQ(ppc::kernel::foldCase(u'œ'), u'Œ');
    EXPECT_EQ(ppc::kernel::foldCase(u'ł'), u'Ł');
    // Final sigma shares its capital with the ordinary sigma, so the fold cannot be undone.
    EXPECT_EQ(ppc::kernel::foldCase(u'ς'), u'Σ');
}

// Documented: the result rounded, -1 on an overflow or a zero divisor. The layer's choice: halves away from zero.
TEST(MulDiv, RoundsHalvesAwayFromZeroAndAnswersMinusOneWhenItCannot) {
    // clang-format off
    const struct {
        int number, numerator, denominator, expected;
    } cases[] = {
        {1,       1,       2,       1},
        {-1,      1,       2,       -1},
        {1,       -1,      2,       -1},
        {-1,      -1,      2,       1},
        {1,       1,       -2,      -1},
        {-5,      1,       2,       -3},
        {3,       1,       2,       2},
        {4,       1,       3,       1},
        {5,       1,       3,       2},
        {7,       1,       4,       2},
        {100,     72,      96,      75},
        {0,       5,       3,       0},
        {INT_MAX, 2,       2,       INT_MAX},
        {INT_MIN, 1,       1,       INT_MIN},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX, INT_MAX, 2,       -1},
        {INT_MIN, -1,      1,       -1},
        {1,       2,       0,       -1},
    };
    // clang-format on
    for (const auto& test : cases) {
        SCOPED_TRACE(::testing::Message() << test.number << " * " << test.numerator << " / " << test.denominator);
        EXPECT_EQ(MulDiv(test.number, test.numerator, test.denominator), test.expected);
    }
}

}  // namespace
