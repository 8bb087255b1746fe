// The codes of a game's rules, in the palette's order, and the ones that its scored rows allow.
#include "model/code_space.h"

namespace {

// The palette's size: a count's four bits and the packed code's room hold no more.
constexpr WORD MOST_COLORS = 9;

bool repeatsAPeg(const WORD* pegs, WORD holes) {
    for (WORD i = 1; i < holes; ++i) {
        for (WORD j = 0; j < i; ++j) {
            if (pegs[i] == pegs[j]) return true;
        }
    }
    return false;
}

bool rulesSupported(const CodeRules& rules) {
    return rules.holes >= 1 && rules.holes <= MAX_HOLES && rules.colors >= 1 && rules.colors <= MOST_COLORS;
}

}  // namespace

Code packCode(const WORD* pegs, WORD holes) {
    Code code = 0;
    for (WORD i = 0; i < holes; ++i) {
        code |= Code{pegs[i]} << (4 * i);
        code += Code{1} << (COUNT_SHIFT + 4 * pegs[i]);
    }
    return code;
}

void unpackCode(Code code, WORD holes, WORD* pegs) {
    for (WORD i = 0; i < holes; ++i) pegs[i] = static_cast<WORD>((code >> (4 * i)) & 0xF);
}

int codeCount(const CodeRules& rules) {
    if (!rulesSupported(rules)) return 0;
    int count = 1;
    for (WORD i = 0; i < rules.holes; ++i) count *= rules.repeats ? rules.colors : rules.colors - i;
    return count > 0 ? count : 0;
}

int allCodes(const CodeRules& rules, Code* codes) {
    if (codeCount(rules) == 0) return 0;
    // An odometer whose last hole turns fastest: the codes come in the palette's order.
    WORD pegs[MAX_HOLES] = {};
    int count = 0;
    for (;;) {
        if (rules.repeats || !repeatsAPeg(pegs, rules.holes)) codes[count++] = packCode(pegs, rules.holes);
        int hole = rules.holes - 1;
        while (hole >= 0 && ++pegs[hole] == rules.colors) pegs[hole--] = 0;
        if (hole < 0) return count;
    }
}

int keepPossible(const ScoredGuess* rows, int rowCount, WORD holes, Code* codes, int count) {
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        bool fits = true;
        for (int r = 0; r < rowCount && fits; ++r) fits = answerOf(rows[r].guess, codes[i], holes) == rows[r].answer;
        if (fits) codes[kept++] = codes[i];
    }
    return kept;
}
