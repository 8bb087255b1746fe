// Window handles, owner-map numbers and the stacking of top-level windows and children.
#include "user/window_object.h"

#include <algorithm>
#include <cassert>

#include "kernel/failure.h"
#include "user/owner_map.h"
#include "user/run_state.h"

namespace ppc::user {

namespace {

WindowTables& tables() {
    return areaState<RunState>().windows;
}

std::vector<HWND>& siblingsOf(const Window& window) {
    if (Window* parent = findWindow(window.parent)) return parent->children;
    return tables().topLevels;
}

void eraseFrom(std::vector<HWND>& list, HWND window) {
    list.erase(std::remove(list.begin(), list.end(), window), list.end());
}

// Where a top-level window of `band` goes: above every window of a lower band.
std::vector<HWND>::iterator topOfBand(std::vector<HWND>& list, Band band) {
    return std::find_if(list.begin(), list.end(), [band](HWND other) {
        const Window* w = findWindow(other);
        return w && w->band <= band;
    });
}

std::vector<HWND>::iterator bottomOfBand(std::vector<HWND>& list, Band band) {
    return std::find_if(list.begin(), list.end(), [band](HWND other) {
        const Window* w = findWindow(other);
        return w && w->band < band;
    });
}

void appendTopDown(HWND window, std::vector<HWND>& out) {
    const Window* w = findWindow(window);
    if (!w) return;
    for (HWND child : w->children) appendTopDown(child, out);
    out.push_back(window);
}

void appendPaintOrder(HWND window, std::vector<HWND>& out) {
    const Window* w = findWindow(window);
    if (!w) return;
    out.push_back(window);
    for (HWND child : w->children) appendPaintOrder(child, out);
}

}  // namespace

Window* findWindow(HWND window) {
    return handles().get<Window>(window, ObjectKind::Window);
}

Window* checkedWindow(HWND window, trace::Site site) {
    Window* w = findWindow(window);
    if (!w) kernel::refuseHandle(ERROR_INVALID_WINDOW_HANDLE, window, ObjectKind::Window, site);
    return w;
}

Window* windowByNumber(std::uint16_t number) {
    auto& byNumber = tables().byNumber;
    return number < byNumber.size() ? findWindow(byNumber[number]) : nullptr;
}

Window* addWindow(std::unique_ptr<Window> window) {
    auto& t = tables();
    if (t.byNumber.empty()) t.byNumber.push_back(nullptr);  // 0: no window
    std::uint16_t number = 0;
    if (!t.freeNumbers.empty()) {
        number = t.freeNumbers.back();
        t.freeNumbers.pop_back();
    } else if (t.byNumber.size() < 0xFFFF) {
        number = static_cast<std::uint16_t>(t.byNumber.size());
        t.byNumber.push_back(nullptr);
    } else {
        return nullptr;
    }
    Window* w = window.get();
    void* handle = handles().insert(ObjectKind::Window, std::move(window));
    if (!handle) {
        t.freeNumbers.push_back(number);
        return nullptr;
    }
    w->handle = static_cast<HWND>(handle);
    w->number = number;
    // Two windows of one number would share their pixels of the owner map.
    assert(!t.byNumber[number] && "a free number belongs to no window");
    t.byNumber[number] = w->handle;
    t.live.push_back(w->handle);
    return w;
}

void removeWindow(HWND window) {
    Window* w = findWindow(window);
    if (!w) return;
    auto& t = tables();
    assert(t.byNumber[w->number] == window);
    t.byNumber[w->number] = nullptr;
    t.freeNumbers.push_back(w->number);
    eraseFrom(t.live, window);
    handles().remove(window, ObjectKind::Window);
}

std::vector<HWND> allWindows() {
    return tables().live;
}

HWND topLevelOf(HWND window) {
    Window* w = findWindow(window);
    while (w && w->parent) w = findWindow(w->parent);
    return w ? w->handle : nullptr;
}

bool isSelfOrDescendant(HWND window, HWND ancestor) {
    for (Window* w = findWindow(window); w; w = findWindow(w->parent)) {
        if (w->handle == ancestor) return true;
    }
    return false;
}

int frameWidth(const Window& window) {
    return (window.style & WS_BORDER) ? 1 : 0;
}

RECT windowScreenRect(const Window& window) {
    RECT r = window.rect;
    if (const Window* parent = findWindow(window.parent)) {
        const POINT origin = clientScreenOrigin(*parent);
        OffsetRect(&r, origin.x, origin.y);
    }
    return r;
}

POINT clientScreenOrigin(const Window& window) {
    const RECT r = windowScreenRect(window);
    const int frame = frameWidth(window);
    return POINT{r.left + frame, r.top + frame};
}

SIZE clientSize(const Window& window) {
    const int frame = frameWidth(window);
    return SIZE{std::max<LONG>(0, window.rect.right - window.rect.left - 2 * frame),
                std::max<LONG>(0, window.rect.bottom - window.rect.top - 2 * frame)};
}

RECT clientScreenRect(const Window& window) {
    const POINT origin = clientScreenOrigin(window);
    const SIZE size = clientSize(window);
    return RECT{origin.x, origin.y, origin.x + size.cx, origin.y + size.cy};
}

bool isShown(const Window& window) {
    for (const Window* w = &window; w; w = findWindow(w->parent)) {
        if (!(w->style & WS_VISIBLE)) return false;
    }
    return true;
}

bool acceptsInput(const Window& window) {
    for (const Window* w = &window; w; w = findWindow(w->parent)) {
        if (w->style & WS_DISABLED) return false;
    }
    return true;
}

const std::vector<HWND>& topLevelWindows() {
    return tables().topLevels;
}

void insertTopLevel(HWND window) {
    const Window* w = findWindow(window);
    if (!w) return;
    markOwnersChanging(*w);
    auto& list = tables().topLevels;
    list.insert(topOfBand(list, w->band), window);
}

void removeFromStacking(HWND window) {
    Window* w = findWindow(window);
    if (!w) return;
    markOwnersChanging(*w);
    eraseFrom(siblingsOf(*w), window);
}

void raiseWindow(HWND window) {
    Window* w = findWindow(window);
    if (!w) return;
    markOwnersChanging(*w);
    auto& list = siblingsOf(*w);
    eraseFrom(list, window);
    list.insert(isChild(*w) ? list.begin() : topOfBand(list, w->band), window);
}

void lowerWindow(HWND window) {
    Window* w = findWindow(window);
    if (!w) return;
    markOwnersChanging(*w);
    auto& list = siblingsOf(*w);
    eraseFrom(list, window);
    list.insert(isChild(*w) ? list.end() : bottomOfBand(list, w->band), window);
}

std::vector<HWND> windowsTopDown() {
    std::vector<HWND> out;
    for (HWND top : tables().topLevels) appendTopDown(top, out);
    return out;
}

std::vector<HWND> windowsPaintOrder() {
    std::vector<HWND> out;
    for (HWND top : tables().topLevels) appendPaintOrder(top, out);
    return out;
}

void removeAllWindows() {
    for (HWND window : std::vector<HWND>(tables().live)) handles().remove(window, ObjectKind::Window);
}

}  // namespace ppc::user
