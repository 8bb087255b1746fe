// The codes a game allows, packed for fast scoring, and the codes that every scored row leaves.
#pragma once

#include <windows.h>

#include <cstdint>

#include "model/peg_row.h"

// A code in one integer: the peg of hole i in bits 4i to 4i + 3, and from bit COUNT_SHIFT the
// number of pegs of each colour, four bits a colour. Scoring two codes is then a few integer
// operations.
using Code = std::uint64_t;

constexpr int COUNT_SHIFT = 4 * MAX_HOLES;

// The rules that decide which codes exist: holes per row (1 to MAX_HOLES), colours in play
// (1 to 9) and whether a colour may repeat.
struct CodeRules {
    WORD holes = 0;
    WORD colors = 0;
    bool repeats = true;
};

// An answer (black and white markers) as one small number: wellPlaced * ANSWER_BASE + misplaced.
constexpr int ANSWER_BASE = MAX_HOLES + 1;
constexpr int ANSWER_SLOTS = ANSWER_BASE * ANSWER_BASE;

constexpr int answerIndex(int wellPlaced, int misplaced) {
    return wellPlaced * ANSWER_BASE + misplaced;
}

// One scored row as the hint reads it.
struct ScoredGuess {
    Code guess = 0;
    int answer = 0;
};

Code packCode(const WORD* pegs, WORD holes);
void unpackCode(Code code, WORD holes, WORD* pegs);

// The markers `guess` gets against `secret`, as PegRow::score counts them, as an answer index.
inline int answerOf(Code guess, Code secret, WORD holes) {
    constexpr Code PEG_BITS = (Code{1} << COUNT_SHIFT) - 1;
    constexpr Code LOW_BITS = 0x11111;          // bit 0 of each hole's four
    constexpr Code COUNT_GUARDS = 0x888888888;  // bit 3 of each colour's count
    constexpr Code COUNT_UNITS = 0x111111111;
    constexpr Code COUNT_BITS = 0xFFFFFFFFF;
    // A hole whose four bits differ has some bit set: fold them onto its lowest, then sum the five
    // holes into bits 16 to 19 by one multiplication (no popcount instruction is assumed).
    const Code differ = (guess ^ secret) & PEG_BITS;
    const Code differing = (differ | differ >> 1 | differ >> 2 | differ >> 3) & LOW_BITS;
    const int black = holes - static_cast<int>(((differing * LOW_BITS) >> 16) & 0xF);
    // Per colour, min(a, b): counts are at most 5, so a + 8 - b never borrows from the next
    // colour, and its bit 3 says a >= b.
    const Code a = guess >> COUNT_SHIFT;
    const Code b = secret >> COUNT_SHIFT;
    const Code aAtLeastB = (((a | COUNT_GUARDS) - b) >> 3) & COUNT_UNITS;
    const Code takeB = aAtLeastB * 0xF;
    const Code common = (b & takeB) | (a & ~takeB & COUNT_BITS);
    // The nine counts summed into bits 32 to 35 by one multiplication; the sum is at most 5.
    const int inCommon = static_cast<int>(((common * COUNT_UNITS) >> 32) & 0xF);
    return answerIndex(black, inCommon - black);
}

// Every code of the rules, in the palette's order (hole 0 first, colour 0 lowest), into
// `codes`, which has room for codeCount(rules). Answers how many.
int codeCount(const CodeRules& rules);
int allCodes(const CodeRules& rules, Code* codes);
// Keeps of `codes` those that give every row its answer, in their order; answers how many.
int keepPossible(const ScoredGuess* rows, int rowCount, WORD holes, Code* codes, int count);
