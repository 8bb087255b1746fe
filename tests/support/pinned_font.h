// The font file that the tests pin, so that their pixels do not depend on the machine's fonts.
#pragma once

#include <cstdlib>
#include <string>

namespace testing_support {

// VORNIK_FONT as ctest or the tests' main sets it (tests/CMakeLists.txt's VORNIK_TEST_FONT, unless
// the environment names another), or that face where nothing set it.
inline std::string pinnedFontFile() {
    const char* pinned = std::getenv("VORNIK_FONT");
    return pinned && *pinned ? pinned : VORNIK_TEST_FONT;
}

}  // namespace testing_support
