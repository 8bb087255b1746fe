// The hint: its scoring against the rows' own, every secret of the small settings played to the
// win, boards whose rows no code fits, the tables of openings found again, memory running out.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>

#include "core/faults.h"
#include "model/code_breaker.h"
#include "model/code_space.h"
#include "model/game_board.h"
#include "model/hint_openings.h"
#include "support/case_names.h"
#include "tools/hint_tree/decision_tree.h"
#include "tools/hint_tree/opening_search.h"

namespace {

// "4Holes6ColoursRepeats".
std::string rulesName(const CodeRules& rules) {
    return std::to_string(rules.holes) + "Holes" + std::to_string(rules.colors) + "Colours" +
           (rules.repeats ? "Repeats" : "Distinct");
}

}  // namespace

// Beside the model's rules, in their namespace, where the test framework looks for their printer; of
// this file alone.
static void PrintTo(const CodeRules& rules, std::ostream* out) {
    *out << rulesName(rules);
}

namespace code_breaker_test {
namespace {

void setRow(PegRow* row, const std::vector<WORD>& pegs) {
    row->reset(static_cast<WORD>(pegs.size()));
    for (std::size_t i = 0; i < pegs.size(); ++i) row->setPeg(static_cast<WORD>(i), pegs[i]);
}

std::vector<WORD> pegsOf(Code code, WORD holes) {
    std::vector<WORD> pegs(holes);
    unpackCode(code, holes, pegs.data());
    return pegs;
}

std::string digits(const WORD* pegs, WORD holes) {
    std::string text;
    for (WORD i = 0; i < holes; ++i) text += static_cast<char>('0' + pegs[i]);
    return text;
}

std::string digits(const std::vector<WORD>& pegs) {
    return digits(pegs.data(), static_cast<WORD>(pegs.size()));
}

// The hint on `board` as digits, "none" when there is none.
std::string hintOn(const GameBoard& board) {
    WORD pegs[MAX_HOLES] = {};
    if (!suggestCode(board, pegs)) return "none";
    return digits(pegs, board.holeCount);
}

// Scores the current row against the secret and moves on, as validating does, without drawing.
bool scoreCurrentRow(GameBoard* board) {
    const bool won = board->rows[board->currentRow]->score(*board->secret);
    ++board->currentRow;
    return won;
}

// The answer as the rows' own scoring counts it: every pair of codes of 3 holes and 6 colours, and
// pairs spread over 5 holes and 9 colours, where a colour can come five times.
TEST(HintScoring, AnswersAsTheRowsOwnScore) {
    for (const CodeRules rules : {CodeRules{3, 6, true}, CodeRules{5, 9, true}}) {
        std::vector<Code> codes(static_cast<std::size_t>(codeCount(rules)));
        const int count = allCodes(rules, codes.data());
        const int step = rules.holes == 3 ? 1 : 97;
        int compared = 0;
        for (int g = 0; g < count; g += step) {
            for (int s = g % 13; s < count; s += step == 1 ? 1 : 89) {
                PegRow guess(rules.holes), secret(rules.holes);
                setRow(&guess, pegsOf(codes[g], rules.holes));
                setRow(&secret, pegsOf(codes[s], rules.holes));
                guess.score(secret);
                ASSERT_EQ(answerOf(codes[g], codes[s], rules.holes), answerIndex(guess.wellPlaced, guess.misplaced))
                    << digits(pegsOf(codes[g], rules.holes)) << " against " << digits(pegsOf(codes[s], rules.holes));
                ++compared;
            }
        }
        EXPECT_GT(compared, 40000);
    }
}

struct SmallSetting {
    CodeRules rules;
    int worstRows;
};

void PrintTo(const SmallSetting& setting, std::ostream* out) {
    *out << rulesName(setting.rules);
}

class EverySecret : public testing::TestWithParam<SmallSetting> {};

// Each secret played on a board of its own, H after H: each hint fits every row so far (so could
// be the secret), repeats no colour when the secret cannot, and the games end as the decision tree
// that bench/hint_tree walks says they do.
TEST_P(EverySecret, IsFoundByFollowingTheHintWithPossibleCodesOnly) {
    const CodeRules rules = GetParam().rules;
    std::vector<Code> secrets(static_cast<std::size_t>(codeCount(rules)));
    const int count = allCodes(rules, secrets.data());
    long long gamesByRows[MAX_ROWS + 1] = {};
    long long rows = 0;
    for (int s = 0; s < count; ++s) {
        GameBoard board(rules.colors, rules.holes, MAX_ROWS, rules.repeats ? 0 : 1);
        setRow(board.secret, pegsOf(secrets[s], rules.holes));
        bool won = false;
        while (!won && board.currentRow < MAX_ROWS) {
            WORD hint[MAX_HOLES] = {};
            ASSERT_TRUE(suggestCode(board, hint)) << "secret " << s << ", row " << board.currentRow;
            PegRow* current = board.rows[board.currentRow];
            setRow(current, std::vector<WORD>(hint, hint + rules.holes));
            for (WORD r = 0; r < board.currentRow; ++r) {
                PegRow replay(rules.holes);
                setRow(&replay, std::vector<WORD>(board.rows[r]->pegs, board.rows[r]->pegs + rules.holes));
                replay.score(*current);
                ASSERT_TRUE(replay.wellPlaced == board.rows[r]->wellPlaced &&
                            replay.misplaced == board.rows[r]->misplaced)
                    << "hint " << digits(current->pegs, rules.holes) << " contradicts row " << r;
            }
            for (WORD i = 0; !rules.repeats && i < rules.holes; ++i) {
                for (WORD j = 0; j < i; ++j) ASSERT_NE(hint[i], hint[j]) << "a repeat in a game without repeats";
            }
            won = scoreCurrentRow(&board);
        }
        ASSERT_TRUE(won) << "secret " << digits(pegsOf(secrets[s], rules.holes)) << " not found in ten rows";
        ++gamesByRows[board.currentRow];
        rows += board.currentRow;
    }

    const TreeFigures tree = hintTree(rules);
    EXPECT_TRUE(tree.whole);
    EXPECT_EQ(tree.games, count);
    EXPECT_EQ(tree.rows, rows);
    for (int n = 1; n <= MAX_ROWS; ++n) EXPECT_EQ(tree.gamesByRows[n], gamesByRows[n]) << n << " rows";
    EXPECT_EQ(tree.worst, GetParam().worstRows);
    if (rules.holes == 4 && rules.colors == 6 && rules.repeats) {
        EXPECT_LT(rows, 5801) << "Knuth's five-guess strategy takes 5801 rows over these 1296 secrets";
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, EverySecret,
                         testing::Values(SmallSetting{{3, 6, true}, 6}, SmallSetting{{4, 6, true}, 6},
                                         SmallSetting{{3, 6, false}, 5}, SmallSetting{{4, 6, false}, 6}),
                         [](const testing::TestParamInfo<SmallSetting>& param) {
                             return rulesName(param.param.rules);
                         });

// The hint reads the rules and the scored rows, never the secret: the same rows give the same
// hint whatever the secret, a peg or two in the current row change nothing either.
TEST(Hint, DependsOnTheScoredRowsAloneNotOnTheSecret) {
    struct Game {
        std::vector<WORD> secret;
        std::vector<WORD> current;
    };
    for (const Game& game : {Game{{2, 5, 0, 1}, {}}, Game{{4, 4, 4, 4}, {3}}, Game{{0, 1, 2, 3}, {1, 1, 1, 1}}}) {
        GameBoard board(6, 4, MAX_ROWS, 0);
        setRow(board.secret, game.secret);
        // Rows scored as for the secret 2 5 0 1: each board has the same rows, whatever its own secret.
        const std::vector<std::vector<WORD>> guesses = {{0, 0, 1, 1}, {1, 2, 3, 3}};
        const std::vector<std::pair<WORD, WORD>> scores = {{1, 1}, {0, 2}};  // wellPlaced, misplaced
        for (std::size_t r = 0; r < guesses.size(); ++r) {
            setRow(board.rows[r], guesses[r]);
            board.rows[r]->wellPlaced = scores[r].first;
            board.rows[r]->misplaced = scores[r].second;
        }
        board.currentRow = 2;
        for (std::size_t i = 0; i < game.current.size(); ++i) {
            board.rows[2]->setPeg(static_cast<WORD>(i), game.current[i]);
        }
        EXPECT_EQ(hintOn(board), "3401") << "secret " << digits(game.secret);
    }
}

struct NoHint {
    const char* what;
    WORD colors;
    WORD holes;
    int noDuplicates;
    std::vector<std::vector<WORD>> rows;  // pegs, then wellPlaced and misplaced
};

void PrintTo(const NoHint& c, std::ostream* out) {
    *out << c.what;
}

class NoHintFor : public testing::TestWithParam<NoHint> {};

TEST_P(NoHintFor, TheBoard) {
    const NoHint& c = GetParam();
    GameBoard board(c.colors, c.holes, MAX_ROWS, c.noDuplicates);
    for (const std::vector<WORD>& row : c.rows) {
        setRow(board.rows[board.currentRow], std::vector<WORD>(row.begin(), row.end() - 2));
        board.rows[board.currentRow]->wellPlaced = row[row.size() - 2];
        board.rows[board.currentRow]->misplaced = row.back();
        ++board.currentRow;
    }
    EXPECT_EQ(hintOn(board), "none");
}

// Every row of the board scored: no row left for a hint.
const std::vector<std::vector<WORD>> kEveryRowUsed(MAX_ROWS, {0, 0, 0, 0, 0});

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, NoHintFor, testing::Values(
    NoHint{"two scores of one guess",                        6, 3, 0, {{0, 1, 2, 0, 0}, {0, 1, 2, 1, 0}}},
    NoHint{"rows that each fit some codes but not together", 6, 4, 0, {{0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 0, 0},
                                                                       {2, 2, 2, 2, 0, 0}, {3, 3, 3, 3, 0, 0},
                                                                       {4, 4, 4, 4, 0, 0}, {5, 5, 5, 5, 0, 0}}},
    NoHint{"a repeat that the rules forbid",                 6, 4, 1, {{0, 0, 0, 0, 2, 0}}},
    NoHint{"more markers than holes",                        6, 3, 0, {{0, 1, 2, 2, 2}}},
    NoHint{"a peg beyond the colours in play",               6, 3, 0, {{0, 1, 7, 0, 0}}},
    NoHint{"fewer colours than holes without repeats",       4, 5, 1, {}},
    NoHint{"more colours than the palette",                 10, 4, 0, {}},
    NoHint{"every row used",                                 6, 3, 0, kEveryRowUsed}),
    testing_support::namedBy(&NoHint::what));
// clang-format on

// Games outside the tables (fewer colours, fewer holes) get a hint too, chosen as they are played.
TEST(Hint, ComesForGamesBeyondTheTablesToo) {
    for (const CodeRules rules : {CodeRules{2, 3, true}, CodeRules{5, 5, true}, CodeRules{1, 9, false}}) {
        ASSERT_EQ(openingFor(rules), nullptr);
        const TreeFigures tree = hintTree(rules);
        EXPECT_TRUE(tree.whole);
        EXPECT_EQ(tree.games, codeCount(rules));
        EXPECT_LE(tree.worst, MAX_ROWS) << rules.holes << " holes, " << rules.colors << " colours";
    }
}

TEST(Hint, IsNoneWhenMemoryRunsOutAndComesBackAfter) {
    GameBoard board(9, 5, MAX_ROWS, 0);
    ppc::faults::configure("new=8");
    EXPECT_EQ(hintOn(board), "none");
    ppc::faults::clear();
    EXPECT_EQ(hintOn(board), "01234");
}

class Openings : public testing::TestWithParam<CodeRules> {};

// The tables that bench/hint_tree wrote are what the search finds today, and give the figures of
// the search's own trial.
TEST_P(Openings, AreWhatTheSearchFindsAgain) {
    const CodeRules rules = GetParam();
    OpeningFound found;
    ASSERT_TRUE(searchOpening(rules, &found));
    const Opening* opening = openingFor(rules);
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->first, digits(pegsOf(found.first, rules.holes)));
    std::vector<std::string> tabled, searched;
    for (int i = 0; i < opening->secondCount; ++i) {
        const SecondMove& second = opening->seconds[i];
        tabled.push_back(std::to_string(second.wellPlaced) + std::to_string(second.misplaced) + " " + second.code);
    }
    for (int i = 0; i < found.secondCount; ++i) {
        searched.push_back(std::to_string(found.answers[i] / ANSWER_BASE) +
                           std::to_string(found.answers[i] % ANSWER_BASE) + " " +
                           digits(pegsOf(found.seconds[i], rules.holes)));
    }
    EXPECT_EQ(tabled, searched) << "the second moves (black, white, then the code)";
    const TreeFigures tree = hintTree(rules);
    EXPECT_EQ(tree.rows, found.figures.rows);
    EXPECT_EQ(tree.worst, found.figures.worst);
}

INSTANTIATE_TEST_SUITE_P(SmallSettings, Openings,
                         testing::Values(CodeRules{3, 6, true}, CodeRules{4, 6, true}, CodeRules{3, 6, false},
                                         CodeRules{4, 6, false}),
                         [](const testing::TestParamInfo<CodeRules>& param) { return rulesName(param.param); });

}  // namespace
}  // namespace code_breaker_test
