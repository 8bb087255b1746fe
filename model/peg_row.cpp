// The rules of one row: emptying, completeness, drawing a secret, scoring, storing, finding pegs.
#include "model/peg_row.h"

#include <cassert>
#include <cstdlib>

namespace {

// Marks a peg already matched while scoring; never stored in a row.
constexpr WORD MATCHED = 255;

}  // namespace

PegRow::PegRow(WORD initialHoleCount) {
    reset(initialHoleCount);
}

PegRow::~PegRow() = default;

void PegRow::reset(WORD newHoleCount) {
    // More holes than the row has room for would make every rule run past pegs.
    holeCount = newHoleCount <= MAX_HOLES ? newHoleCount : MAX_HOLES;
    for (WORD i = 0; i < holeCount; ++i) pegs[i] = EMPTY_PEG;
    wellPlaced = 0;
    misplaced = 0;
}

bool PegRow::isComplete() const {
    for (WORD i = 0; i < holeCount; ++i) {
        if (pegs[i] == EMPTY_PEG) return false;
    }
    return true;
}

void PegRow::randomize(WORD colorCount, int noDuplicates) {
    if (colorCount == 0) return;
    // Fewer colours than holes cannot give a code without repeats: the draws would never end.
    const bool distinct = noDuplicates != 0 && colorCount >= holeCount;
    for (WORD i = 0; i < holeCount; ++i) {
        bool repeated = false;
        do {
            pegs[i] = static_cast<WORD>(std::rand() % colorCount);
            repeated = false;
            for (WORD j = 0; distinct && j < i && !repeated; ++j) repeated = pegs[j] == pegs[i];
        } while (repeated);
    }
}

bool PegRow::score(const PegRow& secret) {
    // reset and readRecord keep a row within its room: the copies below have no more.
    assert(holeCount <= MAX_HOLES);
    const WORD n = holeCount;
    WORD guess[MAX_HOLES];
    WORD code[MAX_HOLES];
    for (WORD i = 0; i < n; ++i) {
        guess[i] = pegs[i];
        code[i] = secret.pegs[i];
    }

    wellPlaced = 0;
    for (WORD i = 0; i < n; ++i) {
        if (guess[i] == code[i]) {
            ++wellPlaced;
            guess[i] = MATCHED;
            code[i] = MATCHED;
        }
    }

    misplaced = 0;
    for (WORD i = 0; i < n; ++i) {
        for (WORD j = 0; j < n && guess[i] != MATCHED; ++j) {
            if (code[j] != MATCHED && guess[i] == code[j]) {
                ++misplaced;
                guess[i] = MATCHED;
                code[j] = MATCHED;
            }
        }
    }
    return wellPlaced == n;
}

void PegRow::setPeg(WORD column, WORD color) {
    if (column < holeCount) pegs[column] = color;
}

bool PegRow::hitTest(WORD x, WORD y, WORD* column) const {
    // The band is one pixel taller than a peg: top to top + PEG_SIZE inclusive.
    if (y < top || y > top + PEG_SIZE) return false;
    // Truncation toward zero gives the left margin to column 0 and each gap to the peg before it.
    const int k = (static_cast<int>(x) - HOLE_LEFT) / HOLE_PITCH;
    if (k >= holeCount) return false;
    *column = static_cast<WORD>(k);
    return true;
}
