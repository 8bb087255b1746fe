// The board's life: building its rows, new games, layout, validation, taps and the reveal.
#include "model/game_board.h"

#include <cassert>
#include <new>

GameBoard::GameBoard(WORD initialColorCount, WORD initialHoleCount, WORD initialRowCount, int initialNoDuplicates) {
    // The device's compiler has no exceptions: an allocation that fails leaves a null entry,
    // which isBuilt() reports and every operation below steps over.
    rows = new (std::nothrow) PegRow*[initialRowCount]();
    rowCount = rows ? initialRowCount : 0;
    for (WORD i = 0; i < rowCount; ++i) rows[i] = new (std::nothrow) PegRow(initialHoleCount);
    secret = new (std::nothrow) PegRow(initialHoleCount);
    revealed = 0;
    newGame(initialColorCount, initialHoleCount, initialNoDuplicates);
}

GameBoard::~GameBoard() {
    delete secret;
    for (WORD i = 0; i < rowCount; ++i) delete rows[i];
    delete[] rows;
}

bool GameBoard::isBuilt() const {
    if (!rows || !secret) return false;
    for (WORD i = 0; i < rowCount; ++i) {
        if (!rows[i]) return false;
    }
    return true;
}

void GameBoard::newGame(WORD newColorCount, WORD newHoleCount, int newNoDuplicates) {
    holeCount = newHoleCount;
    colorCount = newColorCount;
    noDuplicates = newNoDuplicates;
    if (secret) {
        secret->reset(holeCount);
        secret->randomize(colorCount, noDuplicates);
    }
    currentRow = 0;
    for (WORD i = 0; i < rowCount; ++i) {
        if (rows[i]) rows[i]->reset(holeCount);
    }
}

void GameBoard::layout(WORD boardTop) {
    top = boardTop;
    for (WORD i = 0; i < rowCount; ++i) {
        if (rows[i]) rows[i]->top = static_cast<WORD>(top + ROW_PITCH * i);
    }
    if (secret) secret->top = static_cast<WORD>(top + ROW_PITCH * rowCount + SECRET_GAP);
}

// The row being composed, or null when there is none: all rows used, or a board not built.
PegRow* GameBoard::rowBeingComposed() const {
    // validateRow stops at the last row and load refuses a file past it: a board beyond its rows
    // would be saved as a file that no load takes back.
    assert(currentRow <= rowCount);
    return isBuilt() && currentRow < rowCount ? rows[currentRow] : nullptr;
}

bool GameBoard::validateRow(HDC hdc) {
    PegRow* row = rowBeingComposed();
    if (!row || !row->isComplete()) return false;
    // newGame and load give the rows and the secret the same holes: another count scores wrong.
    assert(row->holeCount == secret->holeCount);
    const bool won = row->score(*secret);
    row->drawRow(hdc, true);
    drawRowMarker(hdc, currentRow, false);
    ++currentRow;
    // Also after the last row: the marker then stands beside the separator.
    drawRowMarker(hdc, currentRow, true);
    return won;
}

bool GameBoard::hitTest(WORD x, WORD y, WORD* column) const {
    const PegRow* row = rowBeingComposed();
    return row && row->hitTest(x, y, column);
}

void GameBoard::setPeg(WORD column, WORD color, HDC hdc) {
    PegRow* row = rowBeingComposed();
    if (!row) return;
    row->setPeg(column, color);
    row->drawRow(hdc, false);
}

void GameBoard::reveal(HDC hdc) {
    if (!isBuilt()) return;
    revealed = 1;
    drawSeparator(hdc);
    secret->drawRow(hdc, false);
}
