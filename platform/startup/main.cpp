// The process's entry: reads the layer's settings, then runs the program's WinMain on the layer.
#include <cstdio>
#include <string>

#include <windows.h>

#include "core/utf.h"
#include "startup/exit_codes.h"
#include "startup/run_program.h"

int main(int argc, char** argv) {
    ppc::startup::RunOptions options;
    std::string error;
    if (!ppc::startup::optionsFromEnvironment(&options, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return ppc::startup::kExitBadSetting;
    }
    std::string arguments;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) arguments += ' ';
        arguments += argv[i];
    }
    options.commandLine = ppc::fromUtf8(arguments);
    return ppc::startup::runProgram(options, WinMain);
}
