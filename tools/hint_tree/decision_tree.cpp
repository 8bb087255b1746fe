// Walking the hint's decision tree: at each node one guess, the possible codes split by its
// answers, one branch for each answer but the win.
#include "tools/hint_tree/decision_tree.h"

#include <memory>
#include <new>

#include "model/guess_choice.h"

namespace {

// State shared by one whole walk. The recursion updates figures in place, and rows holds the
// guesses and answers on the path from the root to the current node, so only the entries below the
// current depth are meaningful.
struct Walk {
    CodeRules rules;
    bool trial = false;
    Code first = 0;
    TreeFigures figures;
    ScoredGuess rows[MOST_TREE_ROWS];
};

bool chooseAt(Walk* walk, int depth, const Code* possible, int count, Code* guess) {
    if (!walk->trial) return nextGuess(walk->rules, walk->rows, depth, possible, count, guess);
    if (depth == 0) {
        *guess = walk->first;
        return true;
    }
    // On trial, only the second guess gets the full choice; deeper nodes use the quick one.
    if (depth == 1) {
        *guess = fullChoice(possible, count, walk->rules.holes);
        return true;
    }
    return quickChoice(possible, count, walk->rules.holes, guess);
}

bool contains(const Code* codes, int count, Code code) {
    for (int i = 0; i < count; ++i) {
        if (codes[i] == code) return true;
    }
    return false;
}

// The branches keep the codes' order, as the filtering of a real board's rows would.
void walkNode(Walk* walk, int depth, const Code* possible, int count) {
    TreeFigures& figures = walk->figures;
    Code guess = 0;
    const std::unique_ptr<Code[]> split(new (std::nothrow) Code[static_cast<unsigned>(count)]);
    // The depth check also keeps the later writes to rows[depth] and gamesByRows[depth + 1] within
    // their arrays.
    if (depth >= MOST_TREE_ROWS || !split || !chooseAt(walk, depth, possible, count, &guess)) {
        figures.whole = false;
        return;
    }
    // The walk goes on after such a guess, but may no longer shrink the set at each step; the
    // depth limit then ends it.
    if (!contains(possible, count, guess)) figures.whole = false;

    const WORD holes = walk->rules.holes;
    int shares[ANSWER_SLOTS] = {};
    for (int i = 0; i < count; ++i) ++shares[answerOf(guess, possible[i], holes)];
    int starts[ANSWER_SLOTS] = {};
    // Running sums give each answer a contiguous slice of split: shares of 2, 0, 3 start at 0, 2,
    // 2.
    for (int slot = 1; slot < ANSWER_SLOTS; ++slot) starts[slot] = starts[slot - 1] + shares[slot - 1];
    int filled[ANSWER_SLOTS] = {};
    for (int i = 0; i < count; ++i) {
        const int slot = answerOf(guess, possible[i], holes);
        split[starts[slot] + filled[slot]++] = possible[i];
    }

    const int win = answerIndex(holes, 0);
    for (int slot = 0; slot < ANSWER_SLOTS; ++slot) {
        if (shares[slot] == 0) continue;
        if (slot == win) {
            // Depth counts from 0, so a win at the root took one row.
            const int rows = depth + 1;
            ++figures.games;
            figures.rows += rows;
            ++figures.gamesByRows[rows];
            if (rows > figures.worst) figures.worst = rows;
            continue;
        }
        // Each sibling branch overwrites this entry before descending.
        walk->rows[depth] = ScoredGuess{guess, slot};
        // The child reads its slice of this node's buffer, which must therefore outlive the call.
        walkNode(walk, depth + 1, split.get() + starts[slot], shares[slot]);
    }
}

TreeFigures walked(Walk* walk) {
    const int total = codeCount(walk->rules);
    const std::unique_ptr<Code[]> codes(new (std::nothrow) Code[static_cast<unsigned>(total > 0 ? total : 1)]);
    if (!codes) {
        walk->figures.whole = false;
        return walk->figures;
    }
    const int count = allCodes(walk->rules, codes.get());
    // With no codes, figures keeps zero games and whole stays true.
    if (count > 0) walkNode(walk, 0, codes.get(), count);
    return walk->figures;
}

}  // namespace

TreeFigures hintTree(const CodeRules& rules) {
    Walk walk;
    walk.rules = rules;
    return walked(&walk);
}

TreeFigures trialTree(const CodeRules& rules, Code first) {
    Walk walk;
    walk.rules = rules;
    walk.trial = true;
    walk.first = first;
    return walked(&walk);
}
