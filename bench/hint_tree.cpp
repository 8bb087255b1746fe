// The hint's games at every setting: each setting's decision tree walked once, every secret
// played from the first row, and the average and worst number of rows printed.
//
//   hint_tree                  the figures of the hint as the program plays it
//   hint_tree --tables FILE    searches each setting's opening again, writes the tables of first
//                              and second moves to FILE (model/hint_openings.cpp), and prints the
//                              figures they give
//
// Exits 1 when a setting needs more than ten rows for some secret, or a tree could not be walked.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/game_board.h"
#include "model/hint_openings.h"
#include "tools/hint_tree/decision_tree.h"
#include "tools/hint_tree/opening_search.h"

namespace {

// Knuth (1977): 5801 rows over the 1296 secrets of 4 holes and 6 colours with repeats; the best any
// strategy can do there, Koyama and Lai (1993): 5625.
constexpr double KNUTH_AVERAGE = 5801.0 / 1296.0;
constexpr double OPTIMUM_AVERAGE = 5625.0 / 1296.0;

struct Setting {
    CodeRules rules;
    std::string first;  // the first guess, as colour indices
    TreeFigures figures;
};

std::string digitsOf(Code code, WORD holes) {
    WORD pegs[MAX_HOLES] = {};
    unpackCode(code, holes, pegs);
    std::string digits;
    for (WORD i = 0; i < holes; ++i) digits += static_cast<char>('0' + pegs[i]);
    return digits;
}

// As the player's keys place them: colour index 0 is the key 1.
std::string keysOf(const std::string& digits) {
    std::string keys = digits;
    for (char& c : keys) ++c;
    return keys;
}

std::string settingName(const CodeRules& rules, const char* between) {
    return std::to_string(rules.holes) + between + std::to_string(rules.colors) + (rules.repeats ? "" : "_DISTINCT");
}

void writeTables(std::FILE* out, const std::vector<Setting>& settings, const std::vector<OpeningFound>& found) {
    std::fprintf(out,
                 "// The hint's openings, written by bench/hint_tree --tables: for each setting the first guess,\n"
                 "// and the second for each answer to it (black and white markers). Codes are colour indices,\n"
                 "// hole 0 first.\n"
                 "#include \"model/hint_openings.h\"\n\n#include <iterator>\n\nnamespace {\n\n");
    for (std::size_t s = 0; s < settings.size(); ++s) {
        const CodeRules& rules = settings[s].rules;
        std::fprintf(out, "constexpr SecondMove SECONDS_%s[] = {\n", settingName(rules, "_").c_str());
        for (int i = 0; i < found[s].secondCount; ++i) {
            const int answer = found[s].answers[i];
            std::fprintf(out, "    {%d, %d, \"%s\"},\n", answer / ANSWER_BASE, answer % ANSWER_BASE,
                         digitsOf(found[s].seconds[i], rules.holes).c_str());
        }
        std::fprintf(out, "};\n\n");
    }
    std::fprintf(out, "}  // namespace\n\nconst Opening OPENINGS[] = {\n");
    for (std::size_t s = 0; s < settings.size(); ++s) {
        const CodeRules& rules = settings[s].rules;
        const std::string name = settingName(rules, "_");
        std::fprintf(out, "    {%d, %d, %s, \"%s\", SECONDS_%s, static_cast<int>(std::size(SECONDS_%s))},\n",
                     rules.holes, rules.colors, rules.repeats ? "true" : "false", settings[s].first.c_str(),
                     name.c_str(), name.c_str());
    }
    std::fprintf(out, "};\nconst int OPENING_COUNT = static_cast<int>(std::size(OPENINGS));\n");
}

}  // namespace

int main(int argc, char** argv) {
    const char* tablesFile = nullptr;
    if (argc == 3 && std::strcmp(argv[1], "--tables") == 0) tablesFile = argv[2];
    else if (argc != 1) {
        std::fprintf(stderr, "usage: hint_tree [--tables FILE]\n");
        return 2;
    }

    std::vector<Setting> settings;
    std::vector<OpeningFound> found;
    for (const bool repeats : {true, false}) {
        for (WORD holes = 3; holes <= MAX_HOLES; ++holes) {
            for (WORD colors = 6; colors <= 9; ++colors) {
                Setting setting;
                setting.rules = CodeRules{holes, colors, repeats};
                if (tablesFile) {
                    OpeningFound opening;
                    if (!searchOpening(setting.rules, &opening)) {
                        std::fprintf(stderr, "hint_tree: no opening found for %s\n",
                                     settingName(setting.rules, " x ").c_str());
                        return 1;
                    }
                    setting.first = digitsOf(opening.first, holes);
                    setting.figures = opening.figures;
                    found.push_back(opening);
                } else {
                    const Opening* opening = openingFor(setting.rules);
                    setting.first = opening ? opening->first : "-";
                    setting.figures = hintTree(setting.rules);
                }
                settings.push_back(setting);
                std::fprintf(stderr, ".");
            }
        }
    }
    std::fprintf(stderr, "\n");
    if (tablesFile) {
        std::FILE* out = std::fopen(tablesFile, "w");
        if (!out) {
            std::perror(tablesFile);
            return 1;
        }
        writeTables(out, settings, found);
        std::fclose(out);
    }

    bool neverLoses = true;
    std::printf("holes colours repeats  first  secrets  average  worst  secrets found in 1, 2, 3 ... rows\n");
    for (const Setting& setting : settings) {
        const TreeFigures& figures = setting.figures;
        std::printf("%5d %7d %7s  %5s  %7lld  %7.4f  %5d ", setting.rules.holes, setting.rules.colors,
                    setting.rules.repeats ? "yes" : "no", keysOf(setting.first).c_str(), figures.games,
                    figures.average(), figures.worst);
        for (int rows = 1; rows <= figures.worst; ++rows) std::printf(" %lld", figures.gamesByRows[rows]);
        std::printf("%s\n", figures.whole ? "" : "  (not whole)");
        if (!figures.whole || figures.worst > MAX_ROWS) neverLoses = false;
    }
    for (const Setting& setting : settings) {
        if (setting.rules.holes == 4 && setting.rules.colors == 6 && setting.rules.repeats) {
            std::printf(
                "4 holes, 6 colours, repeats: average %.4f rows (%lld / %lld); Knuth 1977: %.4f; the "
                "optimum (Koyama and Lai 1993): %.4f\n",
                setting.figures.average(), setting.figures.rows, setting.figures.games, KNUTH_AVERAGE, OPTIMUM_AVERAGE);
        }
    }
    std::printf("every secret found within %d rows: %s\n", MAX_ROWS, neverLoses ? "yes" : "NO");
    return neverLoses ? 0 : 1;
}
