// One row of pegs (a guess or the secret) and every rule that concerns a single row.
#pragma once

#include <windows.h>

constexpr WORD MAX_HOLES = 5;
constexpr WORD EMPTY_PEG = 64;

// Pixel geometry shared by the rules (hitTest) and the drawing: hole k of a row is the
// PEG_SIZE square at x = HOLE_LEFT + HOLE_PITCH * k, y = the row's top.
constexpr int HOLE_LEFT = 4;
constexpr int HOLE_PITCH = 24;
constexpr int PEG_SIZE = 20;

class PegRow {
public:
    explicit PegRow(WORD initialHoleCount);
    virtual ~PegRow();

    // A board owns its rows one by one on the heap; a copy would be a second owner.
    PegRow(const PegRow&) = delete;
    PegRow& operator=(const PegRow&) = delete;

    void reset(WORD newHoleCount);
    bool isComplete() const;
    // Only for the secret. A nonzero flag asks for a code without repeated colours.
    void randomize(WORD colorCount, int noDuplicates);
    // Scores this guess against the secret; true when every hole is well placed.
    bool score(const PegRow& secret);
    void setPeg(WORD column, WORD color);
    // True, with the column, when a tap at client (x, y) falls on a hole of this row.
    bool hitTest(WORD x, WORD y, WORD* column) const;

    // Defined with the board's drawing.
    void drawRow(HDC hdc, bool withMarkers) const;

    // Defined with the saved game file.
    bool readRecord(HANDLE file);
    void writeRecord(HANDLE file) const;

    WORD pegs[MAX_HOLES] = {EMPTY_PEG, EMPTY_PEG, EMPTY_PEG, EMPTY_PEG, EMPTY_PEG};
    WORD holeCount = 0;
    WORD misplaced = 0;
    WORD wellPlaced = 0;
    WORD top = 0;
};
