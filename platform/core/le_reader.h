// Little-endian fields read one after another out of a span of bytes, never outside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace ppc {

// Resources, templates and menus are read through this alone. A read that does not fit in what
// is left fails and moves nothing; the failure is sticky, so that every later read fails too and a
// caller may read a whole structure, then ask ok() once. A failed read answers 0 (or "").
class LeReader {
public:
    // Alignment counts from the first byte of `bytes`; reading starts at `position` (a position
    // past the end is a failure).
    explicit LeReader(std::span<const unsigned char> bytes, std::size_t position = 0);

    std::uint8_t u8();
    std::uint16_t u16();
    std::int16_t s16();
    std::uint32_t u32();
    std::uint64_t u64();
    // Zero-terminated UTF-16, answered without its terminator; one that is not terminated before
    // the end fails.
    std::u16string text16();

    // The next `count` bytes, as they are in the span.
    std::span<const unsigned char> bytes(std::size_t count);

    // Moves past `count` bytes.
    bool skip(std::size_t count);
    // Moves to the next multiple of `boundary` (2 or 4, say), which must not lie past the end.
    bool alignTo(std::size_t boundary);

    // A failure the caller found in what was read (a value out of its range), as lasting as the others.
    void fail() { ok_ = false; }

    bool ok() const { return ok_; }
    std::size_t position() const { return position_; }
    std::size_t remaining() const { return bytes_.size() - position_; }
    // The bytes from `start` up to the position (empty after a failure).
    std::span<const unsigned char> since(std::size_t start) const;

private:
    // Whether `count` more bytes can be read; a failure once they cannot.
    bool fits(std::size_t count);
    // `size` bytes, least significant first.
    std::uint64_t number(std::size_t size);

    std::span<const unsigned char> bytes_;
    std::size_t position_ = 0;
    bool ok_ = true;
};

}  // namespace ppc
