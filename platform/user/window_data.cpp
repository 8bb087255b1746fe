// A window's text, its long values and extra bytes, its relations, and the layer's per-window state.
#include <algorithm>
#include <cstring>

#include "kernel/failure.h"
#include "user/owner_map.h"
#include "user/window_object.h"

namespace ppc::user {

namespace {

LONG* longField(Window& w, int index) {
    switch (index) {
        case GWL_STYLE: return reinterpret_cast<LONG*>(&w.style);
        case GWL_EXSTYLE: return reinterpret_cast<LONG*>(&w.exStyle);
        case GWL_ID: return &w.id;
        case GWL_USERDATA: return &w.userData;
        default: return nullptr;
    }
}

bool extraRange(const Window& w, int index) {
    return index >= 0 && static_cast<std::size_t>(index) + sizeof(LONG) <= w.extraBytes.size();
}

HWND sibling(const Window& w, UINT relation) {
    const std::vector<HWND>* list = &topLevelWindows();
    if (const Window* parent = findWindow(w.parent)) list = &parent->children;
    if (list->empty()) return nullptr;
    auto self = std::find(list->begin(), list->end(), w.handle);
    switch (relation) {
        case GW_HWNDFIRST: return list->front();
        case GW_HWNDLAST: return list->back();
        case GW_HWNDNEXT: return self != list->end() && self + 1 != list->end() ? *(self + 1) : nullptr;
        case GW_HWNDPREV: return self != list->begin() && self != list->end() ? *(self - 1) : nullptr;
        default: return nullptr;
    }
}

}  // namespace

bool setWindowState(HWND window, std::unique_ptr<WindowState> state) {
    Window* w = checkedWindow(window);
    if (!w) return false;
    w->state = std::move(state);
    return true;
}

WindowState* windowState(HWND window) {
    Window* w = findWindow(window);
    return w ? w->state.get() : nullptr;
}

WNDPROC replaceWindowProcedure(HWND window, WNDPROC procedure) {
    Window* w = checkedWindow(window);
    if (!w) return nullptr;
    const WNDPROC previous = w->procedure;
    w->procedure = procedure;
    return previous;
}

}  // namespace ppc::user

using namespace ppc::user;

BOOL WINAPI SetWindowTextW(HWND window, LPCWSTR text) {
    if (!checkedWindow(window)) return FALSE;
    return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int WINAPI GetWindowTextW(HWND window, LPWSTR text, int maxCount) {
    if (!checkedWindow(window)) return 0;
    if (!text || maxCount <= 0) return 0;
    return static_cast<int>(
        SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(text)));
}

int WINAPI GetWindowTextLengthW(HWND window) {
    if (!checkedWindow(window)) return 0;
    return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
}

LONG WINAPI GetWindowLongW(HWND window, int index) {
    Window* w = checkedWindow(window);
    if (!w) return 0;
    if (const LONG* field = longField(*w, index)) return *field;
    if (!extraRange(*w, index)) {
        // GWL_WNDPROC among them: a procedure's address does not fit in a LONG on this host.
        ppc::kernel::refuse(ERROR_INVALID_INDEX);
        return 0;
    }
    LONG value = 0;
    std::memcpy(&value, w->extraBytes.data() + index, sizeof value);
    return value;
}

LONG WINAPI SetWindowLongW(HWND window, int index, LONG value) {
    Window* w = checkedWindow(window);
    if (!w) return 0;
    LONG previous = 0;
    if (LONG* field = longField(*w, index)) {
        // Shown or hidden, framed or not: the owner map sees it at its next change, where it was and is.
        if (index == GWL_STYLE) markOwnersChanging(*w);
        previous = *field;
        *field = value;
        if (index == GWL_STYLE) markOwnersChanging(*w);
    } else if (extraRange(*w, index)) {
        std::memcpy(&previous, w->extraBytes.data() + index, sizeof previous);
        std::memcpy(w->extraBytes.data() + index, &value, sizeof value);
    } else {
        ppc::kernel::refuse(ERROR_INVALID_INDEX);
        return 0;
    }
    // A previous value of 0 is then not taken for a failure.
    SetLastError(ERROR_SUCCESS);
    return previous;
}

HWND WINAPI GetParent(HWND window) {
    const Window* w = checkedWindow(window);
    if (!w) return nullptr;
    if (isChild(*w)) return w->parent;
    return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND WINAPI GetWindow(HWND window, UINT relation) {
    const Window* w = checkedWindow(window);
    if (!w) return nullptr;
    switch (relation) {
        case GW_OWNER: return w->owner;
        case GW_CHILD: return w->children.empty() ? nullptr : w->children.front();
        case GW_HWNDFIRST:
        case GW_HWNDLAST:
        case GW_HWNDNEXT:
        case GW_HWNDPREV: return sibling(*w, relation);
        default: ppc::kernel::refuse(ERROR_INVALID_PARAMETER, "no such relation"); return nullptr;
    }
}
