// The little-endian reader: what each read answers, and that a read that does not fit fails, moves
// nothing and keeps every later read failing.
// Sources: the layer's own: the reader that every resource, template and menu reader of the layer goes through.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "core/le_reader.h"
#include "support/case_names.h"

namespace {

using ppc::LeReader;

enum class Field { U8, U16, S16, U32, U64, Text16, Bytes, Skip, Align, Fail };

struct Step {
    Field read;
    long long value = 0;  // what a number read answers; the count of Bytes and Skip, the boundary of Align
    std::u16string text = {};
};

struct ReaderCase {
    const char* name;
    std::vector<unsigned char> bytes;
    std::size_t start;
    std::vector<Step> steps;
    bool ok;
    std::size_t position;
};

// clang-format off
const ReaderCase kReaderCases[] = {
    {"numbers are little-endian",
     {0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFE}, 0,
     {{Field::U16, 0x1234}, {Field::U32, 0x12345678}, {Field::U8, 0xFE}}, true, 7},
    {"a signed word keeps its sign",
     {0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F}, 0,
     {{Field::S16, -1}, {Field::S16, -32768}, {Field::S16, 32767}}, true, 6},
    {"a quad word is little-endian",
     {1, 2, 3, 4, 5, 6, 7, 0x88}, 0, {{Field::U64, static_cast<long long>(0x8807060504030201)}}, true, 8},
    {"a quad word that does not fit fails and moves nothing",
     {1, 2, 3, 4, 5, 6, 7}, 0, {{Field::U64, 0}}, false, 0},
    {"a word that does not fit fails and moves nothing",
     {0x01}, 0, {{Field::U16, 0}}, false, 0},
    {"a double word that does not fit fails and moves nothing",
     {0x01, 0x02, 0x03}, 0, {{Field::U32, 0}}, false, 0},
    {"after a failure a read that would fit fails too",
     {0x01, 0x02, 0x03}, 0, {{Field::U32, 0}, {Field::U8, 0}, {Field::U16, 0}}, false, 0},
    {"reading up to the last byte is no failure",
     {0x01, 0x02, 0x03}, 0, {{Field::U16, 0x0201}, {Field::U8, 0x03}}, true, 3},
    {"a text stops at its terminator, which is read",
     {'A', 0, 'B', 0, 0, 0, 'C', 0}, 0, {{Field::Text16, 0, u"AB"}, {Field::U16, 'C'}}, true, 8},
    {"a text keeps units above 0xFF",
     {0xE9, 0x00, 0x3D, 0xD8, 0x00, 0xDE, 0, 0}, 0, {{Field::Text16, 0, u"\u00E9\U0001F600"}}, true, 8},
    {"an empty text is its terminator",
     {0, 0, 7, 0}, 0, {{Field::Text16, 0, u""}, {Field::U16, 7}}, true, 4},
    {"a zero byte alone is no terminator",
     {0x00, 0x41, 0, 0}, 0, {{Field::Text16, 0, u"\u4100"}}, true, 4},
    {"a text without a terminator fails and moves nothing",
     {'A', 0, 'B', 0}, 0, {{Field::Text16, 0, u""}}, false, 0},
    {"half a terminator is none",
     {'A', 0, 0}, 0, {{Field::Text16, 0, u""}}, false, 0},
    {"bytes are taken as they stand",
     {1, 2, 3, 4}, 1, {{Field::Bytes, 2}, {Field::U8, 4}}, true, 4},
    {"bytes past the end fail and move nothing",
     {1, 2, 3, 4}, 1, {{Field::Bytes, 4}}, false, 1},
    {"a failure the caller finds lasts as well",
     {1, 2}, 0, {{Field::Fail}, {Field::U8, 0}}, false, 0},
    {"skipping up to the end is no failure",
     {1, 2, 3}, 0, {{Field::Skip, 3}}, true, 3},
    {"skipping past the end fails",
     {1, 2, 3}, 1, {{Field::Skip, 3}, {Field::Skip, 0}}, false, 1},
    {"aligning moves to the next multiple",
     {1, 2, 3, 4, 5, 6, 7, 8}, 0,
     {{Field::U8, 1}, {Field::Align, 4}, {Field::Align, 4}, {Field::U8, 5}, {Field::Align, 2}, {Field::U8, 7}},
     true, 7},
    {"alignment counts from the first byte, not from the start",
     {1, 2, 3, 4, 5, 6, 7, 8}, 2, {{Field::Align, 4}, {Field::U8, 5}}, true, 5},
    {"aligning up to the end is no failure",
     {1, 2, 3, 4, 5}, 3, {{Field::Align, 4}}, true, 4},
    {"aligning past the end fails",
     {1, 2, 3, 4, 5}, 5, {{Field::Align, 4}}, false, 5},
    {"a start at the end reads nothing",
     {1, 2}, 2, {{Field::U8, 0}}, false, 2},
    {"a start past the end is a failure",
     {1, 2}, 3, {}, false, 2},
    {"nothing at all",
     {}, 0, {{Field::Align, 4}, {Field::Text16, 0, u""}}, false, 0},
};
// clang-format on

void PrintTo(const ReaderCase& c, std::ostream* out) {
    *out << c.name;
}

class LeReaderCases : public testing::TestWithParam<ReaderCase> {};

TEST_P(LeReaderCases, AnswersAndStopsWhereExpected) {
    const ReaderCase& c = GetParam();
    LeReader in(c.bytes, c.start);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        switch (step.read) {
            case Field::U8: EXPECT_EQ(in.u8(), step.value) << "step " << i; break;
            case Field::U16: EXPECT_EQ(in.u16(), step.value) << "step " << i; break;
            case Field::S16: EXPECT_EQ(in.s16(), step.value) << "step " << i; break;
            case Field::U32: EXPECT_EQ(in.u32(), step.value) << "step " << i; break;
            case Field::U64: EXPECT_EQ(static_cast<long long>(in.u64()), step.value) << "step " << i; break;
            case Field::Text16: EXPECT_EQ(in.text16(), step.text) << "step " << i; break;
            case Field::Bytes: {
                const std::size_t before = in.position();
                const auto count = static_cast<std::size_t>(step.value);
                const std::span<const unsigned char> taken = in.bytes(count);
                const bool asTheyStand = taken.data() == c.bytes.data() + before && taken.size() == count;
                EXPECT_TRUE(in.ok() ? asTheyStand : taken.empty()) << "step " << i;
                break;
            }
            case Field::Skip: in.skip(static_cast<std::size_t>(step.value)); break;
            case Field::Align: in.alignTo(static_cast<std::size_t>(step.value)); break;
            case Field::Fail: in.fail(); break;
        }
    }
    EXPECT_EQ(in.ok(), c.ok);
    EXPECT_EQ(in.position(), c.position);
    EXPECT_EQ(in.remaining(), c.bytes.size() - c.position);
}

INSTANTIATE_TEST_SUITE_P(Table, LeReaderCases, testing::ValuesIn(kReaderCases),
                         testing_support::namedBy(&ReaderCase::name));

TEST(LeReader, SinceIsWhatWasReadAndNothingOnceFailed) {
    const std::vector<unsigned char> bytes = {1, 2, 3, 4, 5};
    LeReader in(bytes);
    in.u8();
    const std::size_t start = in.position();
    in.u16();
    const std::span<const unsigned char> read = in.since(start);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read.data(), bytes.data() + 1) << "the bytes themselves, not a copy";
    EXPECT_TRUE(in.since(in.position() + 1).empty()) << "a start past the position";
    in.u32();
    EXPECT_TRUE(in.since(start).empty());
}

}  // namespace
