// The font file that the tests pin, so that their pixels do not depend on the machine's fonts.
#pragma once

#include <cstdlib>
#include <string>

namespace testing_support {

// VORNIK_FONT as ctest sets it, or the same face (tests/CMakeLists.txt's VORNIK_TEST_FONT) for a
// test run by hand.
inline std::string pinnedFontFile() {
    const char* pinned = std::getenv("VORNIK_FONT");
    return pinned && *pinned ? pinned : VORNIK_TEST_FONT;
}

}  // namespace testing_support
