// Finding a setting's opening, which the hint's tables hold: the first guess chosen by the worst
// game of its whole tree, then by how evenly it splits the codes; for each answer to it, the
// full choice. For bench/hint_tree, which writes the tables, and the test that checks them.
#pragma once

#include "model/code_space.h"
#include "tools/hint_tree/decision_tree.h"

// Integer partitions of MAX_HOLES: the most patterns of repeated colours a first guess can have.
constexpr int MOST_OPENING_CANDIDATES = 7;

struct OpeningFound {
    Code first = 0;
    TreeFigures figures;  // of the first guess's trial tree, which the tables then make the hint's
    int secondCount = 0;
    int answers[ANSWER_SLOTS] = {};  // the answer to the first guess that each second move follows
    Code seconds[ANSWER_SLOTS] = {};
};

// The first guesses worth a trial: the lowest code of each pattern of repeated colours (00000,
// 00001, 00011, ... 01234), since renaming colours or moving holes changes nothing but which of
// equal guesses the ties then pick. Answers how many.
int openingCandidates(const CodeRules& rules, Code* candidates);
// False when the rules have no code, or memory ran out.
bool searchOpening(const CodeRules& rules, OpeningFound* found);
