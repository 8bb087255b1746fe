// The hint's choice of a next guess among the codes still possible: the one whose answers would
// split them most evenly.
#pragma once

#include <cstdint>

#include "model/code_space.h"

// How unevenly `guess` splits `codes` by the answers it would get: the sum of n log2 n over the
// answers' shares, in fixed point so that equal splits weigh exactly the same. Lower is better:
// it is the split's entropy turned around.
std::int64_t splitCost(Code guess, const Code* codes, int count, WORD holes);

// Every possible code weighed against all of them; ties go to the lowest. For the tables of
// openings, made ahead of time.
Code fullChoice(const Code* possible, int count, WORD holes);
// The same, weighed over samples spread evenly over the codes when many remain, so that a hint
// stays immediate. False only when memory ran out.
bool quickChoice(const Code* possible, int count, WORD holes, Code* choice);

// The hint's next guess after `rows`, which leave `possible` (never empty, in the palette's
// order): the opening's tables for the first two rows, the quick choice after them. False only
// when memory ran out.
bool nextGuess(const CodeRules& rules, const ScoredGuess* rows, int rowCount, const Code* possible, int count,
               Code* guess);
