// The rules of one row: scoring, taps, storing pegs, emptying, completeness and drawing a secret.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "model/peg_row.h"

namespace {

void fill(PegRow& row, const std::vector<WORD>& pegs) {
    row.reset(static_cast<WORD>(pegs.size()));
    for (std::size_t i = 0; i < pegs.size(); ++i) row.setPeg(static_cast<WORD>(i), pegs[i]);
}

struct ScoreCase {
    std::vector<WORD> guess;
    std::vector<WORD> secret;
    WORD wellPlaced;
    WORD misplaced;
    bool answer;
};

TEST(PegRowScore, TableOfGuessesAgainstSecrets) {
    // clang-format off
    const ScoreCase cases[] = {
        {{0, 1, 2, 3},    {0, 1, 2, 3},    4, 0, true},
        {{1, 1, 0, 0},    {0, 0, 1, 1},    0, 4, false},
        {{1, 1, 1, 1},    {0, 1, 1, 2},    2, 0, false},
        {{3, 2, 2},       {2, 2, 3},       1, 2, false},
        {{0, 0, 0},       {0, 1, 0},       2, 0, false},
        {{2, 0, 0, 1},    {0, 1, 2, 2},    0, 3, false},
        {{1, 1, 1, 1, 1}, {1, 2, 3, 4, 5}, 1, 0, false},
        {{4, 3, 2, 1, 0}, {0, 1, 2, 3, 4}, 1, 4, false},
        {{5, 5, 5, 5, 5}, {0, 1, 2, 3, 4}, 0, 0, false},
    };
    // clang-format on
    for (const ScoreCase& c : cases) {
        PegRow guess(0), secret(0);
        fill(guess, c.guess);
        fill(secret, c.secret);
        const bool answer = guess.score(secret);
        SCOPED_TRACE(::testing::PrintToString(c.guess) + " against " + ::testing::PrintToString(c.secret));
        EXPECT_EQ(guess.wellPlaced, c.wellPlaced);
        EXPECT_EQ(guess.misplaced, c.misplaced);
        EXPECT_EQ(answer, c.answer);
        // Scoring touches neither row's pegs, and a second scoring gives the same counts.
        EXPECT_EQ(std::vector<WORD>(guess.pegs, guess.pegs + guess.holeCount), c.guess);
        EXPECT_EQ(std::vector<WORD>(secret.pegs, secret.pegs + secret.holeCount), c.secret);
        EXPECT_EQ(guess.score(secret), c.answer);
        EXPECT_EQ(guess.wellPlaced, c.wellPlaced);
        EXPECT_EQ(guess.misplaced, c.misplaced);
        EXPECT_EQ(secret.wellPlaced + secret.misplaced, 0);
    }
}

TEST(PegRowScore, AgreesWithCountingOverEveryFourHoleCodeOfSixColours) {
    std::vector<std::vector<WORD>> codes;
    for (int code = 0; code < 6 * 6 * 6 * 6; ++code) {
        std::vector<WORD> pegs;
        for (int i = 0, rest = code; i < 4; ++i, rest /= 6) pegs.push_back(static_cast<WORD>(rest % 6));
        codes.push_back(pegs);
    }
    PegRow guess(4), secret(4);
    int disagreements = 0;
    for (const auto& s : codes) {
        fill(secret, s);
        for (const auto& g : codes) {
            fill(guess, g);
            const bool answer = guess.score(secret);
            int wellPlaced = 0;
            int common = 0;
            for (int i = 0; i < 4; ++i) wellPlaced += g[i] == s[i];
            for (WORD colour = 0; colour < 6; ++colour) {
                common += static_cast<int>(
                    std::min(std::count(g.begin(), g.end(), colour), std::count(s.begin(), s.end(), colour)));
            }
            if (guess.wellPlaced != wellPlaced || guess.misplaced != common - wellPlaced ||
                answer != (wellPlaced == 4)) {
                if (++disagreements <= 5) {
                    ADD_FAILURE() << ::testing::PrintToString(g) << " against " << ::testing::PrintToString(s) << ": "
                                  << guess.wellPlaced << " " << guess.misplaced;
                }
            }
        }
    }
    EXPECT_EQ(disagreements, 0);
}

struct TapCase {
    WORD holes;
    WORD x;
    WORD y;
    bool hit;
    WORD column;
};

TEST(PegRowHitTest, TapsAroundTheHoles) {
    // clang-format off
    const TapCase cases[] = {
        {4,     10,      3, true,  0},
        {4,     10,     23, true,  0},
        {4,     10,      2, false, 0},
        {4,     10,     24, false, 0},
        {4,      0,     10, true,  0},
        {4,      3,     10, true,  0},
        {4,     27,     10, true,  0},
        {4,     28,     10, true,  1},
        {4,     99,     10, true,  3},
        {4,    100,     10, false, 0},
        {5,    100,     10, true,  4},
        {5,    123,     10, true,  4},
        {5,    124,     10, false, 0},
        {3,     75,     10, true,  2},
        {3,     76,     10, false, 0},
        {4, 0xFFFF,     10, false, 0},
        {4,     10, 0xFFFF, false, 0},
    };
    // clang-format on
    for (const TapCase& c : cases) {
        PegRow row(c.holes);
        row.top = 3;
        constexpr WORD untouched = 77;
        WORD column = untouched;
        SCOPED_TRACE(::testing::Message() << c.holes << " holes, tap at " << c.x << ", " << c.y);
        EXPECT_EQ(row.hitTest(c.x, c.y, &column), c.hit);
        EXPECT_EQ(column, c.hit ? c.column : untouched);
    }
}

TEST(PegRowHitTest, BandFollowsTheRowsTop) {
    PegRow row(4);
    row.top = 219;
    WORD column = 0;
    EXPECT_FALSE(row.hitTest(10, 218, &column));
    EXPECT_TRUE(row.hitTest(10, 219, &column));
    EXPECT_TRUE(row.hitTest(10, 239, &column));
    EXPECT_FALSE(row.hitTest(10, 240, &column));
}

TEST(PegRowSetPeg, StoresOnlyInHolesInPlay) {
    PegRow row(4);
    row.setPeg(2, 7);
    EXPECT_EQ(row.pegs[2], 7);
    row.setPeg(2, 1);
    EXPECT_EQ(row.pegs[2], 1);
    row.setPeg(4, 3);  // the hole count itself is outside the row
    EXPECT_EQ(row.pegs[4], EMPTY_PEG);
    EXPECT_EQ(row.wellPlaced + row.misplaced, 0);
}

TEST(PegRowReset, EmptiesTheHolesInPlayAndClearsTheScore) {
    PegRow guess(0), secret(0);
    fill(guess, {1, 2, 3, 4, 5});
    fill(secret, {1, 2, 0, 4, 5});
    guess.score(secret);
    ASSERT_EQ(guess.wellPlaced, 4);
    guess.top = 51;
    guess.reset(3);
    EXPECT_EQ(guess.holeCount, 3);
    EXPECT_EQ(std::vector<WORD>(guess.pegs, guess.pegs + 5),
              (std::vector<WORD>{EMPTY_PEG, EMPTY_PEG, EMPTY_PEG, 4, 5}));
    EXPECT_EQ(guess.wellPlaced, 0);
    EXPECT_EQ(guess.misplaced, 0);
    EXPECT_EQ(guess.top, 51);
    // The entries left beyond the hole count play no role in any rule: holes 3 and 4 would match.
    guess.setPeg(0, 2);
    guess.setPeg(1, 1);
    guess.setPeg(2, 0);
    EXPECT_TRUE(guess.isComplete());
    EXPECT_FALSE(guess.score(secret));
    EXPECT_EQ(guess.wellPlaced, 1);
    EXPECT_EQ(guess.misplaced, 2);
}

TEST(PegRowReset, HoleCountIsKeptWithinTheRowsRoom) {
    PegRow row(9);
    EXPECT_EQ(row.holeCount, MAX_HOLES);
}

TEST(PegRowIsComplete, OnlyWhenEveryHoleInPlayHoldsAPeg) {
    PegRow row(4);
    EXPECT_FALSE(row.isComplete());
    for (WORD i = 0; i < 4; ++i) {
        EXPECT_FALSE(row.isComplete()) << i << " holes set";
        row.setPeg(static_cast<WORD>(3 - i), i);
    }
    EXPECT_TRUE(row.isComplete());
    PegRow none(0);
    EXPECT_TRUE(none.isComplete());
}

TEST(PegRowRandomize, WithoutRepeatsEveryCodeHasDistinctColoursBelowTheCount) {
    std::srand(20240611);
    PegRow secret(5);
    for (int draw = 0; draw < 2000; ++draw) {
        secret.randomize(6, 1);
        const std::set<WORD> colours(secret.pegs, secret.pegs + 5);
        ASSERT_EQ(colours.size(), 5u) << "draw " << draw;
        ASSERT_LT(*colours.rbegin(), 6) << "draw " << draw;
    }
    EXPECT_EQ(secret.wellPlaced + secret.misplaced, 0);
}

TEST(PegRowRandomize, WithRepeatsAllowedRepeatsOccurAndEveryColourAppears) {
    std::srand(7);
    PegRow secret(4);
    int withRepeats = 0;
    std::set<WORD> seen;
    for (int draw = 0; draw < 500; ++draw) {
        secret.randomize(9, 0);
        const std::set<WORD> colours(secret.pegs, secret.pegs + 4);
        withRepeats += colours.size() < 4;
        seen.insert(colours.begin(), colours.end());
        ASSERT_LT(*colours.rbegin(), 9);
    }
    EXPECT_GT(withRepeats, 0);
    EXPECT_EQ(seen.size(), 9u);
}

TEST(PegRowRandomize, FillsOnlyTheHolesInPlay) {
    std::srand(3);
    PegRow secret(5);
    secret.reset(3);
    secret.randomize(6, 1);
    EXPECT_EQ(secret.pegs[3], EMPTY_PEG);
    EXPECT_EQ(secret.pegs[4], EMPTY_PEG);
    EXPECT_TRUE(secret.isComplete());
}

TEST(PegRowRandomize, AnImpossibleRequestStillEnds) {
    std::srand(5);
    PegRow secret(5);
    secret.randomize(2, 1);  // two colours cannot make five distinct pegs
    for (WORD i = 0; i < 5; ++i) EXPECT_LT(secret.pegs[i], 2);
    secret.reset(5);
    secret.randomize(0, 0);  // nothing to draw from
    EXPECT_FALSE(secret.isComplete());
}

}  // namespace
