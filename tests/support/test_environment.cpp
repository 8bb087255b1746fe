// The values come from tests/CMakeLists.txt, which gives ctest the same ones.
#include "support/test_environment.h"

#include <cstdlib>
#include <initializer_list>

namespace testing_support {

namespace {

// An empty value counts as none, as the layer reads its variables.
void setUnlessNamed(const char* name, const char* value) {
    const char* theirs = std::getenv(name);
    if (!theirs || !*theirs) ::setenv(name, value, 1);
}

}  // namespace

void setTestEnvironment() {
    ::setenv("VORNIK_DISPLAY", "headless", 1);
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) ::unsetenv(name);
    setUnlessNamed("VORNIK_FONT", VORNIK_TEST_FONT);
    setUnlessNamed("ASAN_OPTIONS", VORNIK_TEST_ASAN_OPTIONS);
    setUnlessNamed("UBSAN_OPTIONS", VORNIK_TEST_UBSAN_OPTIONS);
    setUnlessNamed("LSAN_OPTIONS", VORNIK_TEST_LSAN_OPTIONS);
}

}  // namespace testing_support
