// The window layer's costs: a tap through a popup menu and a cell redrawn, and the idle CPU.
//
//   window_bench            both figures; the idle one needs an X display (e.g. under xvfb-run -a)
//   window_bench --idle-child   (internal) the program in the window backend, left waiting
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "screen_program.h"
#include "startup/run_program.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace display = ppc::display;

constexpr int kTaps = 500;

ppc::startup::RunOptions runOptions(display::BackendKind backend) {
    ppc::startup::RunOptions options;
    options.display.backend = backend;
    options.display.scale = 1;
    options.deviceRoot = std::filesystem::temp_directory_path() / ("vornik-bench-" + std::to_string(getpid()));
    if (const char* font = std::getenv("VORNIK_FONT")) options.fontFile = font;
    return options;
}

// Each round: a tap on the window opens the palette (TrackPopupMenuEx), a tap on a swatch picks
// it and the program redraws its 20 x 20 cell through GetDC; the next wait presents the screen.
void benchmarkTaps() {
    ppc::startup::RunOptions options = runOptions(display::BackendKind::Headless);
    Clock::time_point start;
    Clock::time_point end;
    options.display.script.push_back(display::call([&] { start = Clock::now(); }));
    for (int i = 0; i < kTaps; ++i) {
        options.display.script.push_back(display::tap(40, 80));
        options.display.script.push_back(display::tap(61, 91 + 20 * (i % 9)));
    }
    options.display.script.push_back(display::call([&] { end = Clock::now(); }));
    screen_program::setTapPrinting(false);
    ppc::startup::runProgram(options, screen_program::screenProgramMain);
    std::filesystem::remove_all(options.deviceRoot);
    const double micros = std::chrono::duration<double, std::micro>(end - start).count();
    std::printf(
        "popup menu opened, swatch picked, cell redrawn and presented: %.1f us per round, "
        "%.1f us per tap (%d rounds)\n",
        micros / kTaps, micros / (2 * kTaps), kTaps);
}

long cpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) user = std::stol(field);
        if (i == 15) system = std::stol(field);
    }
    return user + system;
}

void benchmarkIdle(const char* self) {
    if (!std::getenv("DISPLAY")) {
        std::printf("idle CPU of the window backend: not measured (no DISPLAY; run under xvfb-run -a)\n");
        return;
    }
    const pid_t child = fork();
    if (child == 0) {
        execl(self, self, "--idle-child", static_cast<char*>(nullptr));
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const long before = cpuTicks(child);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const long after = cpuTicks(child);
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    const double milliseconds = 1000.0 * static_cast<double>(after - before) /
                                static_cast<double>(sysconf(_SC_CLK_TCK));
    std::printf("idle CPU of the window backend over 2 s: %.0f ms (exit %d after SIGTERM)\n", milliseconds,
                WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--idle-child") {
        screen_program::setTapPrinting(false);
        ppc::startup::RunOptions options = runOptions(display::BackendKind::Window);
        const int result = ppc::startup::runProgram(options, screen_program::screenProgramMain);
        std::filesystem::remove_all(options.deviceRoot);
        return result;
    }
    benchmarkTaps();
    benchmarkIdle(argv[0]);
    return 0;
}
