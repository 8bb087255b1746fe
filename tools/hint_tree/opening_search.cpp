// The opening search: a whole trial tree for each pattern of first guess, the best kept, then the
// second moves that its trial used.
#include "tools/hint_tree/opening_search.h"

#include <memory>
#include <new>

#include "model/guess_choice.h"

namespace {

// Partitions of the holes into runs of one colour, longest first; each becomes the code that
// gives colour 0 to the first run, colour 1 to the next, and so on.
void addPartitions(const CodeRules& rules, int left, int largest, WORD* pegs, int filled, WORD color, Code* candidates,
                   int* count) {
    if (left == 0) {
        candidates[(*count)++] = packCode(pegs, rules.holes);
        return;
    }
    if (color >= rules.colors) return;
    for (int run = largest < left ? largest : left; run >= 1; --run) {
        for (int i = 0; i < run; ++i) pegs[filled + i] = color;
        addPartitions(rules, left - run, run, pegs, filled + run, static_cast<WORD>(color + 1), candidates, count);
    }
}

}  // namespace

int openingCandidates(const CodeRules& rules, Code* candidates) {
    if (codeCount(rules) == 0) return 0;
    WORD pegs[MAX_HOLES] = {};
    int count = 0;
    addPartitions(rules, rules.holes, rules.repeats ? rules.holes : 1, pegs, 0, 0, candidates, &count);
    return count;
}

bool searchOpening(const CodeRules& rules, OpeningFound* found) {
    const int total = codeCount(rules);
    const std::unique_ptr<Code[]> codes(new (std::nothrow) Code[static_cast<unsigned>(total > 0 ? total : 1)]);
    const std::unique_ptr<Code[]> part(new (std::nothrow) Code[static_cast<unsigned>(total > 0 ? total : 1)]);
    if (total == 0 || !codes || !part) return false;
    allCodes(rules, codes.get());

    Code candidates[MOST_OPENING_CANDIDATES];
    const int candidateCount = openingCandidates(rules, candidates);
    std::int64_t bestCost = 0;
    for (int i = 0; i < candidateCount; ++i) {
        const TreeFigures figures = trialTree(rules, candidates[i]);
        if (!figures.whole) return false;
        const std::int64_t cost = splitCost(candidates[i], codes.get(), total, rules.holes);
        const bool better = i == 0 || figures.worst < found->figures.worst ||
                            (figures.worst == found->figures.worst && cost < bestCost);
        if (better) {
            found->first = candidates[i];
            found->figures = figures;
            bestCost = cost;
        }
    }

    found->secondCount = 0;
    const int win = answerIndex(rules.holes, 0);
    for (int answer = 0; answer < ANSWER_SLOTS; ++answer) {
        if (answer == win) continue;
        int count = 0;
        for (int i = 0; i < total; ++i) {
            if (answerOf(found->first, codes[i], rules.holes) == answer) part[count++] = codes[i];
        }
        if (count == 0) continue;
        found->answers[found->secondCount] = answer;
        found->seconds[found->secondCount++] = fullChoice(part.get(), count, rules.holes);
    }
    return true;
}
