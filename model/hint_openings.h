// The hint's first guess for each game setting, and its second for each answer to the first,
// worked out ahead of time by bench/hint_tree (the codes are colour indices, hole 0 first).
#pragma once

#include <cstdint>

#include "model/code_space.h"

struct SecondMove {
    std::uint8_t wellPlaced;
    std::uint8_t misplaced;
    char code[MAX_HOLES + 1];
};

struct Opening {
    std::uint8_t holes;
    std::uint8_t colors;
    bool repeats;
    char first[MAX_HOLES + 1];
    const SecondMove* seconds;
    int secondCount;
};

extern const Opening OPENINGS[];
extern const int OPENING_COUNT;

// The opening of these rules; null for a setting that has none.
const Opening* openingFor(const CodeRules& rules);
