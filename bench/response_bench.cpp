// The game's response to the stylus, headless: each tap, from the event loop taking it to its frame.
//
// Timed for a peg pick (the tap on a swatch) and a scored row (the tap on the check mark).
//
//   response_bench [--games N]   N games (default 20) on a fresh device (3 holes, 6 colours, no
//                                repeated colour): nine rows each, three pegs a row, then a new game
//
// Under callgrind, `--dump-before=vornik_bench_peg_shown --dump-before=vornik_bench_row_shown
// --dump-before=vornik_bench_tap_taken` cuts the count at each mark, so that each part ending at a
// "shown" mark holds one tap's instructions.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <windows.h>

#include "display/display.h"
#include "startup/run_program.h"

// The marks callgrind cuts its count at; they must stay calls.
extern "C" __attribute__((noinline, used)) void vornik_bench_tap_taken() {
    asm volatile("");
}
extern "C" __attribute__((noinline, used)) void vornik_bench_peg_shown() {
    asm volatile("");
}
extern "C" __attribute__((noinline, used)) void vornik_bench_row_shown() {
    asm volatile("");
}

namespace {

namespace display = ppc::display;

constexpr int kRowsPerGame = 9;  // the tenth would end the game with a box
constexpr int kHoles = 3;
constexpr int kColours = 6;
constexpr POINT kNewGameButton{60, 307};
constexpr POINT kValidateButton{84, 307};

// The board's geometry on the screen: client (0, 0) is screen (0, 26), the board 3 pixels lower.
POINT holeCentre(int row, int hole) {
    return POINT{4 + 24 * hole + 10, 26 + 3 + 24 * row + 10};
}

// The palette opens at the tap, moved up to stay on the screen; its swatches are 40 x 20 inside a
// 1-pixel frame.
POINT swatchCentre(POINT tap, int colour) {
    const int height = 20 * kColours + 2;
    const int top = tap.y + height > display::kScreenHeight ? display::kScreenHeight - height : tap.y;
    return POINT{tap.x + 1 + 20, top + 1 + 20 * colour + 10};
}

double steadyMilliseconds() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

struct Measures {
    double tapTaken = 0;
    std::vector<double> pegPicks;  // milliseconds
    std::vector<double> scoredRows;
    int unpresented = 0;  // taps after which nothing was presented: a fault of the benchmark
};

Measures g_measures;

void tapTaken() {
    vornik_bench_tap_taken();
    g_measures.tapTaken = steadyMilliseconds();
}

void shown(std::vector<double>* into) {
    const double presented = display::lastPresentTime();
    if (presented < g_measures.tapTaken) ++g_measures.unpresented;
    else into->push_back(presented - g_measures.tapTaken);
}

// One tap, timed from the moment the event loop takes it to the frame presented after it.
void timedTap(std::vector<display::ScriptCommand>* script, POINT at, void (*mark)(), std::vector<double>* into) {
    script->push_back(display::call(tapTaken));
    script->push_back(display::tap(at.x, at.y));
    script->push_back(display::call([mark, into] {
        mark();
        shown(into);
    }));
}

std::vector<display::ScriptCommand> games(int count) {
    std::vector<display::ScriptCommand> script;
    for (int game = 0; game < count; ++game) {
        for (int row = 0; row < kRowsPerGame; ++row) {
            // One colour in every hole: never the secret, which repeats no colour.
            const int colour = row % kColours;
            for (int hole = 0; hole < kHoles; ++hole) {
                const POINT hollow = holeCentre(row, hole);
                script.push_back(display::tap(hollow.x, hollow.y));
                timedTap(&script, swatchCentre(hollow, colour), vornik_bench_peg_shown, &g_measures.pegPicks);
            }
            timedTap(&script, kValidateButton, vornik_bench_row_shown, &g_measures.scoredRows);
        }
        // Rows were scored, so a new game asks first.
        script.push_back(display::tap(kNewGameButton.x, kNewGameButton.y));
        script.push_back(display::press(u"Oui"));
    }
    return script;
}

void report(const char* what, std::vector<double> times) {
    if (times.empty()) {
        std::printf("%s: not measured\n", what);
        return;
    }
    std::sort(times.begin(), times.end());
    const auto at = [&times](double share) {
        return times[std::min(times.size() - 1, static_cast<std::size_t>(share * static_cast<double>(times.size())))];
    };
    std::printf("%s: median %.3f ms, 95th percentile %.3f ms, largest %.3f ms (%zu taps)\n", what, at(0.5), at(0.95),
                times.back(), times.size());
}

}  // namespace

int main(int argc, char** argv) {
    int count = 20;
    if (argc == 3 && std::string(argv[1]) == "--games") count = std::max(1, std::atoi(argv[2]));
    else if (argc != 1) {
        std::fprintf(stderr, "usage: response_bench [--games N]\n");
        return 1;
    }
    ppc::startup::RunOptions options;
    options.display.backend = display::BackendKind::Headless;
    options.display.script = games(count);
    options.deviceRoot = "/tmp/vornik-response-" + std::to_string(getpid());
    if (const char* font = std::getenv("VORNIK_FONT")) options.fontFile = font;
    const int result = ppc::startup::runProgram(options, WinMain);
    std::error_code ignored;
    std::filesystem::remove_all(options.deviceRoot, ignored);
    report("peg pick, tap to presented frame", g_measures.pegPicks);
    report("scored row, tap to presented frame", g_measures.scoredRows);
    if (g_measures.unpresented > 0) std::printf("taps with no frame after them: %d\n", g_measures.unpresented);
    return result == 0 && g_measures.unpresented == 0 ? 0 : 1;
}
