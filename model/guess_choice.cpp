// Weighing guesses by how evenly their answers split the possible codes, sampled when they are
// many; the openings' tables for the first two rows.
#include "model/guess_choice.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <numeric>

#include "model/hint_openings.h"

namespace {

// Up to this many possible codes every one is weighed against every other: four million answers
// at most, some fifteen milliseconds.
constexpr int WEIGH_ALL_UP_TO = 2048;
// Beyond it, the answers are counted over at most this many codes, and as many guesses are
// weighed as keep the answers counted within the same budget.
constexpr int MOST_CODES_COUNTED = 4096;
constexpr long long ANSWERS_BUDGET = static_cast<long long>(WEIGH_ALL_UP_TO) * WEIGH_ALL_UP_TO;

// n log2 n in units of 2^-20: exact integers, so that a sum does not depend on its order.
std::int64_t shareCost(int share) {
    if (share <= 1) return 0;
    const double n = share;
    return std::llround(n * std::log2(n) * 1048576.0);
}

// The first of `candidates` (the lowest, as they come in order) that splits `counted` best.
Code bestSplitter(const Code* candidates, int candidateCount, const Code* counted, int countedCount, WORD holes) {
    Code best = candidates[0];
    std::int64_t bestCost = splitCost(best, counted, countedCount, holes);
    for (int i = 1; i < candidateCount; ++i) {
        const std::int64_t cost = splitCost(candidates[i], counted, countedCount, holes);
        if (cost < bestCost) {
            bestCost = cost;
            best = candidates[i];
        }
    }
    return best;
}

// `wanted` of the `count` codes, in their order, picked at a golden-ratio stride prime to the
// count: spread over all of them, and never in step with the codes' own regular order (with eight
// colours left, every eighth code has the same last peg).
void spreadSample(const Code* codes, int count, int wanted, int* picks, Code* sample) {
    auto stride = static_cast<long long>(count * 0.6180339887498949);
    while (std::gcd(stride, static_cast<long long>(count)) != 1) ++stride;
    long long at = 0;
    for (int i = 0; i < wanted; ++i) {
        picks[i] = static_cast<int>(at);
        at = (at + stride) % count;
    }
    std::sort(picks, picks + wanted);
    for (int i = 0; i < wanted; ++i) sample[i] = codes[picks[i]];
}

// A code of the tables, written as its colours' digits ("00112").
Code codeOfDigits(const char* digits, WORD holes) {
    WORD pegs[MAX_HOLES] = {};
    for (WORD i = 0; i < holes; ++i) pegs[i] = static_cast<WORD>(digits[i] - '0');
    return packCode(pegs, holes);
}

}  // namespace

std::int64_t splitCost(Code guess, const Code* codes, int count, WORD holes) {
    int shares[ANSWER_SLOTS] = {};
    for (int i = 0; i < count; ++i) ++shares[answerOf(guess, codes[i], holes)];
    std::int64_t cost = 0;
    for (const int share : shares) cost += shareCost(share);
    return cost;
}

Code fullChoice(const Code* possible, int count, WORD holes) {
    return bestSplitter(possible, count, possible, count, holes);
}

bool quickChoice(const Code* possible, int count, WORD holes, Code* choice) {
    if (count <= WEIGH_ALL_UP_TO) {
        *choice = fullChoice(possible, count, holes);
        return true;
    }
    const int countedCount = std::min(count, MOST_CODES_COUNTED);
    const int candidateCount = static_cast<int>(std::min<long long>(count, ANSWERS_BUDGET / countedCount));
    const std::unique_ptr<int[]> picks(new (std::nothrow) int[static_cast<unsigned>(count)]);
    const std::unique_ptr<Code[]> counted(new (std::nothrow) Code[static_cast<unsigned>(countedCount)]);
    const std::unique_ptr<Code[]> candidates(new (std::nothrow) Code[static_cast<unsigned>(candidateCount)]);
    if (!picks || !counted || !candidates) return false;
    const Code* countedCodes = possible;
    if (countedCount < count) {
        spreadSample(possible, count, countedCount, picks.get(), counted.get());
        countedCodes = counted.get();
    }
    spreadSample(possible, count, candidateCount, picks.get(), candidates.get());
    *choice = bestSplitter(candidates.get(), candidateCount, countedCodes, countedCount, holes);
    return true;
}

const Opening* openingFor(const CodeRules& rules) {
    for (int i = 0; i < OPENING_COUNT; ++i) {
        const Opening& opening = OPENINGS[i];
        if (opening.holes == rules.holes && opening.colors == rules.colors && opening.repeats == rules.repeats) {
            return &opening;
        }
    }
    return nullptr;
}

bool nextGuess(const CodeRules& rules, const ScoredGuess* rows, int rowCount, const Code* possible, int count,
               Code* guess) {
    const Opening* opening = openingFor(rules);
    if (opening && rowCount == 0) {
        *guess = codeOfDigits(opening->first, rules.holes);
        return true;
    }
    // After a first row of the player's own, no second move is ready.
    if (opening && rowCount == 1 && rows[0].guess == codeOfDigits(opening->first, rules.holes)) {
        for (int i = 0; i < opening->secondCount; ++i) {
            const SecondMove& second = opening->seconds[i];
            if (answerIndex(second.wellPlaced, second.misplaced) == rows[0].answer) {
                *guess = codeOfDigits(second.code, rules.holes);
                return true;
            }
        }
    }
    return quickChoice(possible, count, rules.holes, guess);
}
