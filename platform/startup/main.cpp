// The process's entry: answers --help and --version, or reads the layer's settings and runs the
// program's WinMain on the layer.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include <windows.h>

#include "core/standard_error.h"
#include "core/utf.h"
#include "startup/command_line.h"
#include "startup/exit_codes.h"
#include "startup/run_program.h"

int main(int argc, char** argv) {
    // A pipe that nobody reads any more (a log reader gone) must fail a write, never end the
    // process before its game is saved.
    std::signal(SIGPIPE, SIG_IGN);
    // Nothing is left to save once the run is over: a close request then is one it has met already.
    ppc::display::keepCloseSignalsToTheEnd();
    // Before the settings, the device folder and the display: these two touch nothing.
    if (const auto answer = ppc::startup::commandLineAnswer(argc, argv)) {
        if (std::fputs(answer->c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
            ppc::sayOnStandardError(std::string("vornik: cannot write to standard output: ") + std::strerror(errno));
            return ppc::startup::kExitOutputFailed;
        }
        return 0;
    }
    ppc::startup::RunOptions options;
    std::string error;
    if (!ppc::startup::optionsFromEnvironment(&options, &error)) {
        ppc::sayOnStandardError(error);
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
