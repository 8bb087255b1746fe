// Building the palette for a game, sizing and drawing its swatches, and the tap that opens it.
#include "render/color_picker.h"

#include "app/game_state.h"
#include "model/game_board.h"
#include "render/drawing_objects.h"

namespace {

constexpr UINT SWATCH_WIDTH = 40;
constexpr UINT SWATCH_HEIGHT = 20;
// InsertMenuW's position for the end of the menu.
constexpr UINT AT_THE_END = 0xFFFFFFFF;

}  // namespace

void buildColorMenu() {
    g_colorMenu = nullptr;
    if (!g_board) return;
    g_colorMenu = CreatePopupMenu();
    // g_colorBrushes has one brush per palette colour and no more.
    const WORD colorCount = colorsInPlay(g_board->colorCount);
    for (WORD i = 0; i < colorCount; ++i) {
        // An owner-drawn item carries its data where a text item has its text.
        const BOOL inserted = InsertMenuW(g_colorMenu, AT_THE_END, MF_BYPOSITION | MF_OWNERDRAW, IDM_COLOR_BASE + i,
                                          reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(i)));
        if (!inserted) OutputDebugStringW(u"L'ajout a échoué\n");
    }
}

void onMeasureItem(WPARAM wParam, LPMEASUREITEMSTRUCT item) {
    if (wParam != 0 || !item) return;
    item->itemWidth = SWATCH_WIDTH;
    item->itemHeight = SWATCH_HEIGHT;
}

void onDrawItem(const DRAWITEMSTRUCT* item) {
    // Only the picker's items are owner-drawn; their data is a palette index.
    if (!item || item->itemData >= MAX_COLORS) return;
    // A highlighted swatch is drawn like the others.
    HGDIOBJ displacedPen = SelectObject(item->hDC, GetStockObject(BLACK_PEN));
    HGDIOBJ displacedBrush = SelectObject(item->hDC, g_colorBrushes[item->itemData]);
    Rectangle(item->hDC, item->rcItem.left, item->rcItem.top, item->rcItem.right, item->rcItem.bottom);
    SelectObject(item->hDC, displacedBrush);
    SelectObject(item->hDC, displacedPen);
}

void onLButtonDown(HWND window, WORD x, WORD y) {
    if (!g_board || g_gameOver) return;
    WORD hole = 0;
    if (!g_board->hitTest(x, y, &hole)) return;
    POINT point{x, y};
    ClientToScreen(window, &point);
    // The choice comes back as the result, not as a WM_COMMAND; 0 when the palette is dismissed.
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenuEx(g_colorMenu, TPM_RETURNCMD, point.x, point.y, window, nullptr));
    if (chosen < IDM_COLOR_BASE || chosen >= IDM_COLOR_BASE + MAX_COLORS || !g_board) return;
    HDC hdc = GetDC(window);
    g_board->setPeg(hole, static_cast<WORD>(chosen - IDM_COLOR_BASE), hdc);
    ReleaseDC(window, hdc);
}
