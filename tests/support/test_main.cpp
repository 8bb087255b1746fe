// The main of every GoogleTest executable of the tests: run by hand, it behaves as under ctest.
#include <gtest/gtest.h>

#include "support/test_environment.h"

int main(int argc, char** argv) {
    // Before any test, so that the programs they start inherit it too.
    testing_support::setTestEnvironment();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
