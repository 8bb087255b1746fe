// Drawing the board: a row with its markers, the current-row marker, the separator, the whole, and
// the keyboard cursor's frame.
#include "render/board_drawing.h"

#include "model/game_board.h"
#include "model/peg_row.h"
#include "render/drawing_objects.h"

namespace {

// Marker cells follow the pegs after this gap, one cell per hole.
constexpr int MARKER_GAP = 4;
constexpr int MARKER_PITCH = 20;
// The current-row marker's column.
constexpr int ROW_MARKER_X = 2;

// The bitmap that shows a peg value; a value that names no colour shows as an empty hole.
HBITMAP pegBitmap(WORD peg) {
    return peg < MAX_COLORS ? g_pegBitmaps[peg] : g_emptyHoleBitmap;
}

// Copies a 20 x 20 cell from `bitmap` to (x, y). A bitmap that failed to load shows nothing,
// rather than whatever the memory DC held before. `displaced` keeps the memory DC's own bitmap.
void drawCell(HDC hdc, HDC memoryDc, HBITMAP bitmap, int x, int y, HGDIOBJ* displaced) {
    if (!bitmap) return;
    HGDIOBJ previous = SelectObject(memoryDc, bitmap);
    if (!previous) return;
    if (!*displaced) *displaced = previous;
    BitBlt(hdc, x, y, PEG_SIZE, PEG_SIZE, memoryDc, 0, 0, SRCCOPY);
}

// A pen that could not be created draws nothing, rather than lines in the DC's current pen.
void drawLines(HDC hdc, HGDIOBJ pen, const POINT* points, int count) {
    HGDIOBJ displaced = pen ? SelectObject(hdc, pen) : nullptr;
    if (!displaced) return;
    Polyline(hdc, points, count);
    SelectObject(hdc, displaced);
}

void drawLine(HDC hdc, HGDIOBJ pen, POINT from, POINT to) {
    const POINT points[2] = {from, to};
    drawLines(hdc, pen, points, 2);
}

}  // namespace

void PegRow::drawRow(HDC hdc, bool withMarkers) const {
    HDC memoryDc = CreateCompatibleDC(hdc);
    if (!memoryDc) return;
    HGDIOBJ displaced = nullptr;

    int x = HOLE_LEFT;
    for (WORD j = 0; j < holeCount; ++j) {
        drawCell(hdc, memoryDc, pegBitmap(pegs[j]), x, top, &displaced);
        x += HOLE_PITCH;
    }

    if (withMarkers) {
        // Right-aligned: the free cells first, then the white markers, then the black ones.
        const int scored = misplaced + wellPlaced;
        const int freeCells = scored < holeCount ? holeCount - scored : 0;
        x = HOLE_LEFT + HOLE_PITCH * holeCount + MARKER_GAP + MARKER_PITCH * freeCells;
        for (WORD i = 0; i < misplaced; ++i, x += MARKER_PITCH) {
            drawCell(hdc, memoryDc, g_misplacedBitmap, x, top, &displaced);
        }
        for (WORD i = 0; i < wellPlaced; ++i, x += MARKER_PITCH) {
            drawCell(hdc, memoryDc, g_wellPlacedBitmap, x, top, &displaced);
        }
    }

    if (displaced) SelectObject(memoryDc, displaced);
    DeleteDC(memoryDc);
}

void GameBoard::drawRowMarker(HDC hdc, WORD rowIndex, bool visible) const {
    const int y = top + ROW_PITCH * rowIndex;
    HGDIOBJ pen = visible ? GetStockObject(BLACK_PEN) : g_backgroundPen;
    // Polyline leaves out its last point: the line covers the row's 20 pixel rows.
    drawLine(hdc, pen, {ROW_MARKER_X, y}, {ROW_MARKER_X, y + PEG_SIZE});
}

void GameBoard::drawSeparator(HDC hdc) const {
    const int y = top + ROW_PITCH * rowCount;
    drawLine(hdc, GetStockObject(BLACK_PEN), {HOLE_LEFT, y}, {HOLE_LEFT + HOLE_PITCH * holeCount, y});
}

void GameBoard::paint(HDC hdc) const {
    if (!isBuilt()) return;
    for (WORD i = 0; i < rowCount; ++i) rows[i]->drawRow(hdc, i < currentRow);
    if (revealed) {
        drawSeparator(hdc);
        secret->drawRow(hdc, false);
    }
    drawRowMarker(hdc, currentRow, true);
}

void drawCursorFrame(HDC hdc, const GameBoard& board, WORD rowIndex, WORD hole, bool visible) {
    if (!board.isBuilt() || rowIndex >= board.rowCount || hole >= board.holeCount) return;
    // One pixel around the hole's cell, in the gaps between holes and clear of the row marker.
    const int left = HOLE_LEFT + HOLE_PITCH * hole - 1;
    const int top = board.rows[rowIndex]->top - 1;
    const int last = PEG_SIZE + 1;
    const POINT corners[5] = {
        {left, top}, {left + last, top}, {left + last, top + last}, {left, top + last}, {left, top}};
    // Erased as the row marker is, in the background that is there whenever the frame is not.
    drawLines(hdc, visible ? GetStockObject(BLACK_PEN) : g_backgroundPen, corners, 5);
}
