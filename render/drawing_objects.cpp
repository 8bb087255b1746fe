// Creating and deleting the program's brushes, pens and board bitmaps.
#include "render/drawing_objects.h"

#include "app/game_state.h"
#include "resource.h"

HBRUSH g_backgroundBrush = nullptr;
HPEN g_backgroundPen = nullptr;
HBITMAP g_emptyHoleBitmap = nullptr;
HBITMAP g_pegBitmaps[MAX_COLORS] = {};
HBITMAP g_wellPlacedBitmap = nullptr;
HBITMAP g_misplacedBitmap = nullptr;
HBRUSH g_colorBrushes[MAX_COLORS] = {};

namespace {

// The peg bitmaps in palette order.
constexpr WORD PEG_BITMAP_IDS[MAX_COLORS] = {
    IDB_PEG_WHITE, IDB_PEG_BLACK, IDB_PEG_YELLOW, IDB_PEG_RED,    IDB_PEG_PINK,
    IDB_PEG_BLUE,  IDB_PEG_GREEN, IDB_PEG_GREY,   IDB_PEG_ORANGE,
};

HBITMAP loadBitmap(WORD id) {
    return LoadBitmapW(g_hInstance, MAKEINTRESOURCEW(id));
}

// A handle whose creation failed stays null and is skipped.
template <class Handle>
void deleteIfCreated(Handle* object) {
    if (*object) DeleteObject(*object);
    *object = nullptr;
}

}  // namespace

void createBackgroundObjects() {
    g_backgroundBrush = CreateSolidBrush(BACKGROUND_COLOR);
    g_backgroundPen = CreatePen(PS_SOLID, 1, BACKGROUND_COLOR);
}

void loadBoardBitmaps() {
    g_emptyHoleBitmap = loadBitmap(IDB_EMPTY_HOLE);
    for (WORD i = 0; i < MAX_COLORS; ++i) g_pegBitmaps[i] = loadBitmap(PEG_BITMAP_IDS[i]);
    g_wellPlacedBitmap = loadBitmap(IDB_MARK_WELL_PLACED);
    g_misplacedBitmap = loadBitmap(IDB_MARK_MISPLACED);
}

void createColorBrushes() {
    for (WORD i = 0; i < MAX_COLORS; ++i) g_colorBrushes[i] = CreateSolidBrush(PEG_COLORS[i]);
}

void freeDrawingObjects() {
    deleteIfCreated(&g_backgroundBrush);
    deleteIfCreated(&g_backgroundPen);
    freeBoardBitmaps();
    for (HBRUSH& brush : g_colorBrushes) {
        DeleteObject(brush);
        brush = nullptr;
    }
}

void freeBoardBitmaps() {
    deleteIfCreated(&g_emptyHoleBitmap);
    for (HBITMAP& bitmap : g_pegBitmaps) deleteIfCreated(&bitmap);
    deleteIfCreated(&g_wellPlacedBitmap);
    deleteIfCreated(&g_misplacedBitmap);
}
