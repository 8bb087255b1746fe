// Every secret of a setting played by the hint from the first row, walked once as a decision
// tree: the codes possible at each node split by the answers to its guess. For bench/hint_tree
// and the tests; the program itself never walks it.
#pragma once

#include "model/code_space.h"

// Deeper than any game goes: a walk stops there and says the tree is not whole.
constexpr int MOST_TREE_ROWS = 20;

struct TreeFigures {
    long long games = 0;                             // secrets played: every code of the setting
    long long rows = 0;                              // summed over them
    int worst = 0;                                   // the most rows a secret took
    long long gamesByRows[MOST_TREE_ROWS + 1] = {};  // how many secrets took n rows
    // False when a guess was not a possible code, a game went past MOST_TREE_ROWS or memory ran out.
    bool whole = true;

    double average() const { return games > 0 ? static_cast<double>(rows) / static_cast<double>(games) : 0; }
};

// The hint's own tree, openings' tables included.
TreeFigures hintTree(const CodeRules& rules);
// The tree of a first guess on trial: `first`, then for each answer the full choice (what the
// tables would hold for it), then the hint's own choice.
TreeFigures trialTree(const CodeRules& rules, Code first);
