// One game: its rules, its guess rows and secret, the row being composed and their place on screen.
#pragma once

#include <windows.h>

#include "model/peg_row.h"

constexpr WORD MAX_ROWS = 10;

// Vertical distance between two guess rows, and the gap between the separator and the secret.
constexpr int ROW_PITCH = 24;
constexpr int SECRET_GAP = 4;

class GameBoard {
public:
    GameBoard(WORD initialColorCount, WORD initialHoleCount, WORD initialRowCount, int initialNoDuplicates);
    virtual ~GameBoard();

    // The owner holds the one board; rows and secret are owned through raw pointers.
    GameBoard(const GameBoard&) = delete;
    GameBoard& operator=(const GameBoard&) = delete;

    // False when memory ran out while the board was being built: some rows, the secret or the
    // row array are missing. Such a board is no game: it can be laid out and destroyed, and
    // every other operation does nothing.
    bool isBuilt() const;

    void newGame(WORD newColorCount, WORD newHoleCount, int newNoDuplicates);
    void layout(WORD boardTop);
    // Scores, draws and leaves a complete current row; true when it matches the secret.
    bool validateRow(HDC hdc);
    bool hitTest(WORD x, WORD y, WORD* column) const;
    void setPeg(WORD column, WORD color, HDC hdc);
    void reveal(HDC hdc);

    // Defined with the board's drawing.
    void paint(HDC hdc) const;
    void drawRowMarker(HDC hdc, WORD rowIndex, bool visible) const;
    void drawSeparator(HDC hdc) const;

    // Defined with the saved game file.
    bool load(LPCWSTR path);
    void save(LPCWSTR path) const;

    WORD colorCount = 0;
    WORD holeCount = 0;
    WORD rowCount = 0;
    int noDuplicates = 0;
    PegRow** rows = nullptr;
    WORD currentRow = 0;
    PegRow* secret = nullptr;
    WORD top = 0;
    int revealed = 0;

private:
    PegRow* rowBeingComposed() const;
};
