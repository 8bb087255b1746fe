// Building .res images in memory, for the tests that need resources no compiler writes.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <windows.h>

#include "support/le_bytes.h"

namespace resources_test {

// An ordinal, or a name when `text` is not empty.
struct Id {
    Id(std::uint16_t value) : ordinal(value) {}  // implicit, so that tables read plainly
    Id(const char16_t* name) : text(name) {}
    std::uint16_t ordinal = 0;
    std::u16string text;
};

class ResBuilder {
public:
    ResBuilder();  // with the empty opening entry
    // `language` as a LANGUAGE statement sets it; the compiler's default is US English.
    ResBuilder& add(const Id& type, const Id& name, std::span<const unsigned char> data, WORD language = 0x0409);
    std::vector<unsigned char> bytes;
};

using testing_support::putDword;
using testing_support::putWord;

// A load that must fail, and the error it must leave.
struct LoadFailure {
    const char* what;
    HINSTANCE instance;
    LPCWSTR name;
    DWORD error;
};
// `load` answers whether the call succeeded.
void expectFailures(const std::function<bool(HINSTANCE, LPCWSTR)>& load, std::span<const LoadFailure> cases);

// The embedded test .res, and its module.
std::span<const unsigned char> testImage();
HINSTANCE testModule();

}  // namespace resources_test
