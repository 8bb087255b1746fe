// Fuzz target: any reads, in any order, of the little-endian reader over any bytes.
//
// The input is one byte counting the reads (up to 63), one byte for each read, one for the start,
// then the bytes read. Each read is checked against the bytes themselves: it answers what is
// there and moves past exactly that, or, only where the bytes run out, fails and moves nothing;
// once failed, every read fails.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/le_reader.h"
#include "fuzz/fuzz_target.h"

namespace {

enum Read { U8, U16, S16, U32, U64, Text16, Bytes, Skip, Align, Since, Fail };

// The value of `count` bytes at `at`, little-endian.
std::uint64_t valueAt(const std::vector<unsigned char>& bytes, std::size_t at, std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) value |= static_cast<std::uint64_t>(bytes[at + i]) << (8 * i);
    return value;
}

// What a zero-terminated text at `at` is, when it has a terminator before the end.
bool textAt(const std::vector<unsigned char>& bytes, std::size_t at, std::u16string* text) {
    text->clear();
    for (; bytes.size() - at >= 2; at += 2) {
        const auto unit = static_cast<char16_t>(valueAt(bytes, at, 2));
        if (unit == 0) return true;
        text->push_back(unit);
    }
    return false;
}

void checkNumber(ppc::LeReader& in, const std::vector<unsigned char>& bytes, Read read, std::size_t size) {
    const std::size_t before = in.position();
    const bool wasOk = in.ok();
    std::uint64_t value = 0;
    switch (read) {
        case U8: value = in.u8(); break;
        case U16: value = in.u16(); break;
        case S16: value = static_cast<std::uint16_t>(in.s16()); break;
        case U32: value = in.u32(); break;
        default: value = in.u64(); break;
    }
    const bool fits = wasOk && bytes.size() - before >= size;
    fuzz::expect(in.ok() == fits, "a number failed where it fitted, or read where it did not");
    if (!fits) {
        fuzz::expect(value == 0 && in.position() == before, "a failed number answered something or moved");
        return;
    }
    fuzz::expect(in.position() == before + size, "a number did not move past exactly its bytes");
    fuzz::expect(value == valueAt(bytes, before, size), "a number is not what its bytes say");
}

void checkText(ppc::LeReader& in, const std::vector<unsigned char>& bytes) {
    const std::size_t before = in.position();
    const bool wasOk = in.ok();
    std::u16string expected;
    const bool terminated = wasOk && textAt(bytes, before, &expected);
    const std::u16string text = in.text16();
    fuzz::expect(in.ok() == terminated, "a text failed with a terminator, or read without one");
    if (!terminated) {
        fuzz::expect(text.empty() && in.position() == before, "a failed text answered something or moved");
        return;
    }
    fuzz::expect(text == expected, "a text is not what its bytes say");
    fuzz::expect(in.position() == before + 2 * (text.size() + 1), "a text did not move past its terminator");
}

void checkBytes(ppc::LeReader& in, const std::vector<unsigned char>& bytes, std::size_t count) {
    const std::size_t before = in.position();
    const bool fits = in.ok() && bytes.size() - before >= count;
    const std::span<const unsigned char> taken = in.bytes(count);
    fuzz::expect(in.ok() == fits, "bytes failed where they fitted, or were taken where they did not");
    if (!fits) {
        fuzz::expect(taken.empty() && in.position() == before, "failed bytes answered something or moved");
        return;
    }
    fuzz::expect(taken.data() == bytes.data() + before && taken.size() == count && in.position() == before + count,
                 "the bytes taken are not the ones that stand there");
}

void checkMove(ppc::LeReader& in, const std::vector<unsigned char>& bytes, Read read, std::size_t argument) {
    const std::size_t before = in.position();
    const bool wasOk = in.ok();
    std::size_t wanted = before;
    bool answered = false;
    if (read == Skip) {
        wanted = before + argument;
        answered = in.skip(argument);
    } else {
        const std::size_t boundary = argument % 8 + 1;
        wanted = (before + boundary - 1) / boundary * boundary;
        answered = in.alignTo(boundary);
    }
    const bool fits = wasOk && wanted <= bytes.size();
    fuzz::expect(answered == in.ok() && in.ok() == fits, "a move failed where it fitted, or moved past the end");
    fuzz::expect(in.position() == (fits ? wanted : before), "a move did not land where it should");
}

void checkSince(const ppc::LeReader& in, const std::vector<unsigned char>& bytes, std::size_t start) {
    const std::span<const unsigned char> read = in.since(start);
    if (!in.ok() || start > in.position()) {
        fuzz::expect(read.empty(), "since answered bytes after a failure or from past the position");
        return;
    }
    fuzz::expect(read.data() == bytes.data() + start && read.size() == in.position() - start,
                 "since is not the bytes from its start to the position");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t readCount = std::min<std::size_t>(data[0] % 64, size - 2);
    const std::span<const std::uint8_t> reads(data + 1, readCount);
    const std::size_t start = data[1 + readCount];
    // A copy of its own, so that the sanitizers see any byte read past its end.
    const std::vector<unsigned char> bytes(data + 2 + readCount, data + size);

    ppc::LeReader in(bytes, start);
    fuzz::expect(in.ok() == (start <= bytes.size()), "a start past the end is no failure, or one inside is");
    fuzz::expect(in.position() == std::min(start, bytes.size()), "the reader does not start where it was told");
    bool failed = !in.ok();
    for (const std::uint8_t code : reads) {
        const auto read = static_cast<Read>((code & 15) % (Fail + 1));
        const std::size_t argument = code >> 4;
        switch (read) {
            case U8: checkNumber(in, bytes, read, 1); break;
            case U16:
            case S16: checkNumber(in, bytes, read, 2); break;
            case U32: checkNumber(in, bytes, read, 4); break;
            case U64: checkNumber(in, bytes, read, 8); break;
            case Text16: checkText(in, bytes); break;
            case Bytes: checkBytes(in, bytes, argument); break;
            case Skip:
            case Align: checkMove(in, bytes, read, argument); break;
            case Since: checkSince(in, bytes, in.position() >= argument ? in.position() - argument : argument); break;
            case Fail: in.fail(); break;
        }
        fuzz::expect(!failed || !in.ok(), "a failure did not last");
        failed = !in.ok();
        fuzz::expect(in.position() <= bytes.size() && in.remaining() == bytes.size() - in.position(),
                     "the position left the bytes");
    }
    return 0;
}
