// The screen tests' program as a process of its own, started the way the layer starts every program.
#include <cstdio>

#include "screen_program.h"
#include "startup/exit_codes.h"
#include "startup/run_program.h"

int main() {
    ppc::startup::RunOptions options;
    std::string error;
    if (!ppc::startup::optionsFromEnvironment(&options, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return ppc::startup::kExitBadSetting;
    }
    return ppc::startup::runProgram(options, screen_program::screenProgramMain);
}
