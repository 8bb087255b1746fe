// UTF-16's surrogates: which units pair, what a pair stands for, and what a lone half becomes, in
// the walk that every text of the layer (drawing, measuring, the hive, the host's UTF-8) goes by.
// Sources: UTF-16 and UTF-8 as Unicode defines them; a lone half becoming U+FFFD is the layer's choice.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/utf.h"
#include "support/case_names.h"

namespace {

struct CodePointCase {
    const char* name;
    std::u16string units;
    std::u32string codePoints;
    std::string utf8;
};

// clang-format off
const CodePointCase kCodePointCases[] = {
    {"plain units are themselves", u"a\u00E9\uFFFF", U"a\u00E9\uFFFF", "a\xC3\xA9\xEF\xBF\xBF"},
    {"a pair is one code point", u"\U0001F600", U"\U0001F600", "\xF0\x9F\x98\x80"},
    {"the lowest and the highest pair", u"\U00010000\U0010FFFF", U"\U00010000\U0010FFFF",
     "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
    {"a high half at the end is lone", std::u16string(u"x") + char16_t{0xD800}, U"x\uFFFD", "x\xEF\xBF\xBD"},
    {"a high half before a plain unit is lone", std::u16string{char16_t{0xDBFF}, u'y'}, U"\uFFFDy",
     "\xEF\xBF\xBDy"},
    {"a low half first is lone", std::u16string{char16_t{0xDC00}, char16_t{0xD800}}, U"\uFFFD\uFFFD",
     "\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"two high halves, then a low one", std::u16string{char16_t{0xD800}, char16_t{0xD83D}, char16_t{0xDE00}},
     U"\uFFFD\U0001F600", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
};
// clang-format on

void PrintTo(const CodePointCase& c, std::ostream* out) {
    *out << c.name;
}

class CodePoints : public testing::TestWithParam<CodePointCase> {};

TEST_P(CodePoints, TheWalkAndTheHostsUtf8Agree) {
    const CodePointCase& c = GetParam();
    std::u32string walked;
    for (std::size_t at = 0; at < c.units.size();) walked.push_back(ppc::nextCodePoint(c.units, &at));
    EXPECT_EQ(walked, c.codePoints);
    EXPECT_EQ(ppc::toUtf8(c.units), c.utf8);
    // Only what was a pair comes back from UTF-8 as it was.
    std::u16string pairedOnly;
    for (const char32_t point : c.codePoints) {
        if (point < 0x10000) {
            pairedOnly.push_back(static_cast<char16_t>(point));
        } else {
            pairedOnly.push_back(static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10)));
            pairedOnly.push_back(static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF)));
        }
    }
    EXPECT_EQ(ppc::fromUtf8(c.utf8), pairedOnly);
}

INSTANTIATE_TEST_SUITE_P(Table, CodePoints, testing::ValuesIn(kCodePointCases),
                         testing_support::namedBy(&CodePointCase::name));

TEST(Surrogates, EachHalfIsItsOwnRange) {
    // clang-format off
    const struct { char32_t unit; bool high, low; } kUnits[] = {
        {0xD7FF, false, false}, {0xD800, true, false}, {0xDBFF, true, false},
        {0xDC00, false, true},  {0xDFFF, false, true}, {0xE000, false, false},
        {0x1D800, false, false},
    };
    // clang-format on
    for (const auto& u : kUnits) {
        EXPECT_EQ(ppc::isHighSurrogate(u.unit), u.high) << std::hex << static_cast<unsigned>(u.unit);
        EXPECT_EQ(ppc::isLowSurrogate(u.unit), u.low) << std::hex << static_cast<unsigned>(u.unit);
        EXPECT_EQ(ppc::isSurrogate(u.unit), u.high || u.low) << std::hex << static_cast<unsigned>(u.unit);
    }
    const std::u16string text = u"a\U0001F600";
    EXPECT_FALSE(ppc::isSurrogatePairAt(text, 0));
    EXPECT_TRUE(ppc::isSurrogatePairAt(text, 1));
    EXPECT_FALSE(ppc::isSurrogatePairAt(text, 2)) << "a low half at the end starts nothing";
    EXPECT_FALSE(ppc::isSurrogatePairAt(text, 3)) << "past the end";
}

}  // namespace
