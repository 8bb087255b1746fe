// The environment that ctest gives every test (tests/CMakeLists.txt), for a test executable run by hand.
#pragma once

namespace testing_support {

// Sets what ctest sets, so that the tests and the programs they start see it too: the headless
// display and French (the locale variables cleared) always, as the tests are written for them; the
// pinned font and the sanitizers' options, LeakSanitizer's suppressions included, only where the
// environment does not already name its own.
void setTestEnvironment();

}  // namespace testing_support
