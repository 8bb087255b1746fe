// The hint's response at the hardest positions, headless: the H key, from the event loop taking
// it to the frame that shows the row filled.
//
// At 5 holes and 9 colours with repeats (59,049 codes), on saved games whose rows each got the
// answer that leaves the most codes: the second and third rows after the hint's own first rows,
// and after first rows of one colour, which leave tens of thousands of codes to weigh.
//
//   hint_bench [--hints N]   N hints at each position (default 15)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <windows.h>

#include "display/display.h"
#include "model/code_space.h"
#include "model/guess_choice.h"
#include "startup/run_program.h"

namespace {

namespace display = ppc::display;

constexpr CodeRules HARDEST{5, 9, true};
// A row of the hint's own, where a position lists its rows.
constexpr Code HINTS_OWN = 0;

struct Position {
    std::string what;
    std::vector<ScoredGuess> rows;
    int possible = 0;  // codes left for the hint to weigh
    Code secret = 0;   // one of them, for the saved game
};

std::string digitsOf(Code code) {
    WORD pegs[MAX_HOLES] = {};
    unpackCode(code, HARDEST.holes, pegs);
    std::string digits;
    // As the player's keys place them: colour index 0 is the key 1.
    for (WORD i = 0; i < HARDEST.holes; ++i) digits += static_cast<char>('1' + pegs[i]);
    return digits;
}

// The rows in `guesses` (a code, or the hint's own), each given the answer that leaves the most codes.
Position positionAfter(const std::string& what, const std::vector<Code>& guesses) {
    const int total = codeCount(HARDEST);
    std::vector<Code> codes(static_cast<std::size_t>(total));
    int count = allCodes(HARDEST, codes.data());
    Position position;
    for (Code guess : guesses) {
        if (guess == HINTS_OWN) {
            nextGuess(HARDEST, position.rows.data(), static_cast<int>(position.rows.size()), codes.data(), count,
                      &guess);
        }
        int shares[ANSWER_SLOTS] = {};
        for (int i = 0; i < count; ++i) ++shares[answerOf(guess, codes[i], HARDEST.holes)];
        const int answer = static_cast<int>(std::max_element(shares, shares + ANSWER_SLOTS) - shares);
        position.rows.push_back(ScoredGuess{guess, answer});
        count = keepPossible(&position.rows.back(), 1, HARDEST.holes, codes.data(), count);
    }
    position.what = what;
    for (const ScoredGuess& row : position.rows) {
        position.what += (position.rows.size() > 1 && &row == &position.rows.back() ? " and " : " ") +
                         digitsOf(row.guess) + " (" + std::to_string(row.answer / ANSWER_BASE) + " black, " +
                         std::to_string(row.answer % ANSWER_BASE) + " white)";
    }
    position.possible = count;
    position.secret = codes[0];
    return position;
}

void putWord(std::string* bytes, unsigned value) {
    *bytes += static_cast<char>(value & 0xFF);
    *bytes += static_cast<char>((value >> 8) & 0xFF);
}

void putRecord(std::string* bytes, Code code, int answer) {
    WORD pegs[MAX_HOLES] = {};
    unpackCode(code, HARDEST.holes, pegs);
    putWord(bytes, HARDEST.holes);
    for (WORD i = 0; i < HARDEST.holes; ++i) putWord(bytes, pegs[i]);
    putWord(bytes, static_cast<unsigned>(answer % ANSWER_BASE));
    putWord(bytes, static_cast<unsigned>(answer / ANSWER_BASE));
}

// The saved game of the position, as the program writes one: little-endian words.
void writeSavedGame(const std::filesystem::path& root, const Position& position) {
    std::string bytes;
    putWord(&bytes, HARDEST.colors);
    putWord(&bytes, HARDEST.holes);
    putWord(&bytes, 10);
    putWord(&bytes, 0);  // repeats allowed: a 32-bit zero
    putWord(&bytes, 0);
    putWord(&bytes, static_cast<unsigned>(position.rows.size()));
    putRecord(&bytes, position.secret, 0);
    for (const ScoredGuess& row : position.rows) putRecord(&bytes, row.guess, row.answer);
    const std::filesystem::path folder = root / "Program Files" / "Vornik";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Vornik.dta", std::ios::binary) << bytes;
}

double steadyMilliseconds() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double g_keyTaken = 0;
std::vector<double> g_hints;
int g_unpresented = 0;

void keyTaken() {
    g_keyTaken = steadyMilliseconds();
}

void shown() {
    const double presented = display::lastPresentTime();
    if (presented < g_keyTaken) ++g_unpresented;
    else g_hints.push_back(presented - g_keyTaken);
}

// H, timed; then Up, which changes the first peg, so that the next H has a peg to put back.
std::vector<display::ScriptCommand> hints(int count) {
    std::vector<display::ScriptCommand> script;
    for (int i = 0; i < count; ++i) {
        script.push_back(display::call(keyTaken));
        script.push_back(display::key('H'));
        script.push_back(display::call(shown));
        script.push_back(display::key(VK_UP));
    }
    return script;
}

bool measure(const Position& position, int count) {
    ppc::startup::RunOptions options;
    options.display.backend = display::BackendKind::Headless;
    options.display.script = hints(count);
    options.deviceRoot = "/tmp/vornik-hint-" + std::to_string(getpid());
    if (const char* font = std::getenv("VORNIK_FONT")) options.fontFile = font;
    writeSavedGame(options.deviceRoot, position);
    g_hints.clear();
    g_unpresented = 0;
    const int result = ppc::startup::runProgram(options, WinMain);
    std::error_code ignored;
    std::filesystem::remove_all(options.deviceRoot, ignored);

    std::sort(g_hints.begin(), g_hints.end());
    std::printf("hint, %s: %d codes possible; key to presented frame: median %.3f ms, largest %.3f ms (%zu hints)\n",
                position.what.c_str(), position.possible, g_hints.empty() ? 0 : g_hints[g_hints.size() / 2],
                g_hints.empty() ? 0 : g_hints.back(), g_hints.size());
    if (g_unpresented > 0) std::printf("hints with no frame after them: %d\n", g_unpresented);
    return result == 0 && g_unpresented == 0 && !g_hints.empty();
}

}  // namespace

int main(int argc, char** argv) {
    int count = 15;
    if (argc == 3 && std::string(argv[1]) == "--hints") count = std::max(1, std::atoi(argv[2]));
    else if (argc != 1) {
        std::fprintf(stderr, "usage: hint_bench [--hints N]\n");
        return 1;
    }
    WORD oneColor[MAX_HOLES] = {0, 0, 0, 0, 0};
    const Code allWhite = packCode(oneColor, HARDEST.holes);
    for (WORD& peg : oneColor) peg = 1;
    const Code allBlack = packCode(oneColor, HARDEST.holes);
    const Position positions[] = {
        positionAfter("second row after the hint's", {HINTS_OWN}),
        positionAfter("third row after the hint's", {HINTS_OWN, HINTS_OWN}),
        positionAfter("second row after", {allWhite}),
        positionAfter("third row after", {allWhite, HINTS_OWN}),
        positionAfter("third row after", {allWhite, allBlack}),
    };
    bool measured = true;
    for (const Position& position : positions) measured = measure(position, count) && measured;
    return measured ? 0 : 1;
}
