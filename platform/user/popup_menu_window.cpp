// The popup menu's window: measuring and drawing its items, and picking one by stylus or key.
#include <algorithm>

#include "user/popup_menu.h"

namespace ppc::user {

namespace {

// Room for a check mark on the left, and a margin on the right, as the device's menus have.
constexpr int kTextLeft = 16;
constexpr int kTextRight = 12;
constexpr int kTextPadding = 6;
constexpr int kSeparatorHeight = 7;

HFONT menuFont() {
    return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

bool selectable(const MenuItem& item) {
    return !item.separator() && !item.grayed() && !(item.flags & MF_POPUP);
}

SIZE measure(const PopupItem& entry, HWND owner, HDC dc) {
    const MenuItem& item = entry.item;
    if (item.ownerDrawn()) {
        MEASUREITEMSTRUCT measured{};
        measured.CtlType = ODT_MENU;
        measured.itemID = static_cast<UINT>(item.id);
        measured.itemData = item.data;
        SendMessageW(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measured));
        return SIZE{static_cast<LONG>(measured.itemWidth), static_cast<LONG>(measured.itemHeight)};
    }
    if (item.separator()) return SIZE{kTextLeft + kTextRight, kSeparatorHeight};
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const std::u16string shown = labelAsShown(item.text);
    SIZE text{};
    GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &text);
    return SIZE{kTextLeft + text.cx + kTextRight, metrics.tmHeight + kTextPadding};
}

// A check mark in the item's left margin, two pixels thick.
void drawCheck(HDC dc, const RECT& r, COLORREF color) {
    const int midY = (r.top + r.bottom) / 2;
    for (int i = 0; i <= 9; ++i) {
        const int y = i <= 3 ? midY + i : midY + 3 - (i - 3);
        SetPixel(dc, 4 + i, y, color);
        SetPixel(dc, 4 + i, y + 1, color);
    }
}

void drawTextItem(HDC dc, const PopupItem& entry, bool highlighted) {
    const MenuItem& item = entry.item;
    FillRect(dc, &entry.rect, GetSysColorBrush(highlighted ? COLOR_HIGHLIGHT : COLOR_MENU));
    if (item.separator()) {
        RECT line{entry.rect.left + 1, (entry.rect.top + entry.rect.bottom) / 2, entry.rect.right - 1, 0};
        line.bottom = line.top + 1;
        FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
        return;
    }
    const COLORREF color = item.grayed() ? GetSysColor(COLOR_GRAYTEXT)
                           : highlighted ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                         : GetSysColor(COLOR_MENUTEXT);
    SetTextColor(dc, color);
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ previous = SelectObject(dc, menuFont());
    RECT text = entry.rect;
    text.left += kTextLeft;
    DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, previous);
    if (item.flags & MF_CHECKED) drawCheck(dc, entry.rect, color);
}

void drawItem(HDC dc, const PopupMenuState& state, int index) {
    const PopupItem& entry = state.items[static_cast<std::size_t>(index)];
    const bool highlighted = index == state.highlighted;
    if (!entry.item.ownerDrawn()) {
        drawTextItem(dc, entry, highlighted);
        return;
    }
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_MENU;
    draw.itemID = static_cast<UINT>(entry.item.id);
    draw.itemAction = ODA_DRAWENTIRE;
    draw.itemState = (highlighted ? ODS_SELECTED : 0) | (entry.item.grayed() ? ODS_GRAYED : 0);
    draw.hwndItem = reinterpret_cast<HWND>(state.menu);
    draw.hDC = dc;
    draw.rcItem = entry.rect;
    draw.itemData = entry.item.data;
    SendMessageW(state.owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
}

void paint(HWND window, PopupMenuState& state) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(window, &ps);
    for (int i = 0; i < static_cast<int>(state.items.size()); ++i) {
        RECT common{};
        if (IntersectRect(&common, &ps.rcPaint, &state.items[static_cast<std::size_t>(i)].rect)) drawItem(dc, state, i);
    }
    EndPaint(window, &ps);
}

int itemAt(const PopupMenuState& state, LPARAM position) {
    const POINT p{static_cast<SHORT>(LOWORD(position)), static_cast<SHORT>(HIWORD(position))};
    for (std::size_t i = 0; i < state.items.size(); ++i) {
        if (PtInRect(&state.items[i].rect, p)) return static_cast<int>(i);
    }
    return -1;
}

void highlight(HWND window, PopupMenuState& state, int index) {
    if (index == state.highlighted) return;
    for (int changed : {state.highlighted, index}) {
        if (changed >= 0) InvalidateRect(window, &state.items[static_cast<std::size_t>(changed)].rect, FALSE);
    }
    state.highlighted = index;
}

void finish(PopupMenuState& state, UINT_PTR command) {
    if (state.loop) endModalLoop(*state.loop, static_cast<INT_PTR>(command));
}

void pickAt(PopupMenuState& state, int index) {
    if (index >= 0 && selectable(state.items[static_cast<std::size_t>(index)].item)) {
        finish(state, state.items[static_cast<std::size_t>(index)].item.id);
    }
}

// The next selectable item after `from` in `step` direction, round the end.
int nextSelectable(const PopupMenuState& state, int from, int step) {
    const int count = static_cast<int>(state.items.size());
    const int start = from >= 0 ? from : (step > 0 ? -1 : count);
    for (int n = 1; n <= count; ++n) {
        const int index = ((start + step * n) % count + count) % count;
        if (selectable(state.items[static_cast<std::size_t>(index)].item)) return index;
    }
    return -1;
}

void key(HWND window, PopupMenuState& state, WPARAM virtualKey) {
    switch (virtualKey) {
        case VK_DOWN: highlight(window, state, nextSelectable(state, state.highlighted, 1)); break;
        case VK_UP: highlight(window, state, nextSelectable(state, state.highlighted, -1)); break;
        case VK_RETURN: pickAt(state, state.highlighted); break;
        case VK_ESCAPE: finish(state, 0); break;
        default: break;
    }
}

void collectLabels(const PopupMenuState& state, LabelTargets* targets) {
    for (const PopupItem& entry : state.items) {
        if (entry.item.ownerDrawn() || entry.item.separator()) continue;
        targets->items.push_back(LabelTarget{labelAsShown(entry.item.text), entry.rect, selectable(entry.item)});
    }
}

LRESULT CALLBACK popupMenuProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PopupMenuState* state = windowStateAs<PopupMenuState>(window);
    if (!state) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_PAINT: paint(window, *state); return 0;
        case WM_LBUTTONDOWN: {
            const int index = itemAt(*state, lParam);
            if (index < 0) {
                // A tap outside dismisses the menu and reaches nothing else, its up included.
                swallowStylusUntilUp();
                finish(*state, 0);
            } else {
                highlight(window, *state, selectable(state->items[static_cast<std::size_t>(index)].item) ? index : -1);
            }
            return 0;
        }
        case WM_MOUSEMOVE:
            if (wParam & MK_LBUTTON) {
                const int index = itemAt(*state, lParam);
                highlight(window, *state,
                          index >= 0 && selectable(state->items[static_cast<std::size_t>(index)].item) ? index : -1);
            }
            return 0;
        case WM_LBUTTONUP:
            if (state->ignoreOpeningUp) {
                state->ignoreOpeningUp = false;
                return 0;
            }
            pickAt(*state, itemAt(*state, lParam));
            return 0;
        case WM_KEYDOWN: key(window, *state, wParam); return 0;
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<HWND>(lParam) != window) finish(*state, 0);
            return 0;
        case LM_COLLECTLABELS: collectLabels(*state, reinterpret_cast<LabelTargets*>(lParam)); return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

void registerPopupMenuClass() {
    registerLayerClass(kPopupMenuClass, popupMenuProc,
                       reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_MENU + 1)));
}

SIZE layOutPopupItems(std::vector<PopupItem>& items, HWND owner) {
    // The screen's DC only measures here: it draws nothing.
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, menuFont());
    LONG width = 0;
    LONG top = 0;
    for (PopupItem& entry : items) {
        const SIZE size = measure(entry, owner, dc);
        entry.rect = RECT{0, top, size.cx, top + std::max<LONG>(0, size.cy)};
        width = std::max(width, size.cx);
        top = entry.rect.bottom;
    }
    for (PopupItem& entry : items) entry.rect.right = width;
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return SIZE{width, top};
}

}  // namespace ppc::user
