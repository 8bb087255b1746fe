// The rectangle helpers: right and bottom edges are outside the rectangle, as everywhere in GDI.
#include <algorithm>

#include <windows.h>

#include "kernel/failure.h"

namespace {

bool empty(const RECT& rect) {
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

BOOL missingArgument(ppc::trace::Site site = {}) {
    ppc::kernel::refuse(ERROR_INVALID_PARAMETER, "no RECT", site);
    return FALSE;
}

}  // namespace

BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    if (!rect) return missingArgument();
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL WINAPI SetRectEmpty(LPRECT rect) {
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL WINAPI IsRectEmpty(const RECT* rect) {
    return !rect || empty(*rect);
}

BOOL WINAPI PtInRect(const RECT* rect, POINT point) {
    return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy) {
    if (!rect) return missingArgument();
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL WINAPI InflateRect(LPRECT rect, int dx, int dy) {
    if (!rect) return missingArgument();
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
    return TRUE;
}

// Rectangles that do not meet give an empty (all zero) result and FALSE.
BOOL WINAPI IntersectRect(LPRECT destination, const RECT* first, const RECT* second) {
    if (!destination || !first || !second) return missingArgument();
    const RECT result{std::max(first->left, second->left), std::max(first->top, second->top),
                      std::min(first->right, second->right), std::min(first->bottom, second->bottom)};
    if (empty(result)) {
        *destination = RECT{};
        return FALSE;
    }
    *destination = result;
    return TRUE;
}

// An empty rectangle adds nothing; two empty ones give an empty result and FALSE.
BOOL WINAPI UnionRect(LPRECT destination, const RECT* first, const RECT* second) {
    if (!destination || !first || !second) return missingArgument();
    if (empty(*first) && empty(*second)) {
        *destination = RECT{};
        return FALSE;
    }
    if (empty(*first)) {
        *destination = *second;
        return TRUE;
    }
    if (empty(*second)) {
        *destination = *first;
        return TRUE;
    }
    *destination = RECT{std::min(first->left, second->left), std::min(first->top, second->top),
                        std::max(first->right, second->right), std::max(first->bottom, second->bottom)};
    return TRUE;
}

BOOL WINAPI EqualRect(const RECT* first, const RECT* second) {
    return first && second && first->left == second->left && first->top == second->top &&
           first->right == second->right && first->bottom == second->bottom;
}

BOOL WINAPI CopyRect(LPRECT destination, const RECT* source) {
    if (!destination || !source) return missingArgument();
    *destination = *source;
    return TRUE;
}
