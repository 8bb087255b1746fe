// The hint for a board: its rules and scored rows turned into codes, the possible ones kept, the
// next guess chosen among them.
#include "model/code_breaker.h"

#include <memory>
#include <new>

#include "model/code_space.h"
#include "model/game_board.h"
#include "model/guess_choice.h"

bool suggestCode(const GameBoard& board, WORD* pegs) {
    if (!board.isBuilt() || board.currentRow >= board.rowCount || board.currentRow > MAX_ROWS) return false;
    const CodeRules rules{board.holeCount, board.colorCount, board.noDuplicates == 0};
    const int total = codeCount(rules);
    if (total == 0) return false;

    ScoredGuess rows[MAX_ROWS];
    const int rowCount = board.currentRow;
    for (int r = 0; r < rowCount; ++r) {
        const PegRow& row = *board.rows[r];
        // A peg beyond the colours in play fits no code either (and would not pack).
        for (WORD i = 0; i < rules.holes; ++i) {
            if (row.pegs[i] >= rules.colors) return false;
        }
        rows[r].guess = packCode(row.pegs, rules.holes);
        // A score beyond the row's holes fits no code; the same number must not alias another.
        rows[r].answer = row.wellPlaced + row.misplaced <= rules.holes ? answerIndex(row.wellPlaced, row.misplaced)
                                                                       : -1;
    }

    const std::unique_ptr<Code[]> codes(new (std::nothrow) Code[static_cast<unsigned>(total)]);
    if (!codes) return false;
    const int possible = keepPossible(rows, rowCount, rules.holes, codes.get(), allCodes(rules, codes.get()));
    Code guess = 0;
    if (possible == 0 || !nextGuess(rules, rows, rowCount, codes.get(), possible, &guess)) return false;
    unpackCode(guess, rules.holes, pegs);
    return true;
}
