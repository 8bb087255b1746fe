// Computing the owner map where windows changed, and repainting what a change uncovers.
#include "user/owner_map.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

#include "display/display.h"
#include "user/painting.h"
#include "user/run_state.h"
#include "user/window_object.h"

namespace ppc::user {

namespace {

constexpr int kWidth = display::kScreenWidth;
constexpr int kHeight = display::kScreenHeight;
constexpr RECT kScreen{0, 0, kWidth, kHeight};

// A view of owner numbers over a box of the screen: the whole map, or a copy of one box of it.
struct OwnerRows {
    std::uint16_t* first;  // the box's top-left pixel
    int stride;            // numbers from one row to the next
    RECT box;              // screen pixels

    std::uint16_t* row(LONG y) const { return first + static_cast<std::ptrdiff_t>(y - box.top) * stride - box.left; }
};

OwnerMapState& state() {
    return areaState<RunState>().ownerMap;
}

OwnerRows wholeMap(std::uint16_t* owners, const RECT& box) {
    return OwnerRows{owners + box.top * kWidth + box.left, kWidth, box};
}

void fill(const OwnerRows& rows, const RECT& r, std::uint16_t number) {
    for (LONG y = r.top; y < r.bottom; ++y) std::fill(rows.row(y) + r.left, rows.row(y) + r.right, number);
}

// A window and its children, bottom first, each clipped to its parents' client areas.
void paintOwners(const OwnerRows& rows, const Window& window, const RECT& clip) {
    if (!(window.style & WS_VISIBLE)) return;
    RECT area{};
    const RECT whole = windowScreenRect(window);
    if (!IntersectRect(&area, &whole, &clip)) return;
    fill(rows, area, window.number);
    RECT inner{};
    const RECT client = clientScreenRect(window);
    if (!IntersectRect(&inner, &client, &area)) return;
    for (auto child = window.children.rbegin(); child != window.children.rend(); ++child) {
        if (const Window* c = findWindow(*child)) paintOwners(rows, *c, inner);
    }
}

// Every window's owners inside the view's box, which starts empty.
void paintAll(const OwnerRows& rows) {
    fill(rows, rows.box, 0);
    const auto& tops = topLevelWindows();
    for (auto top = tops.rbegin(); top != tops.rend(); ++top) {
        if (const Window* w = findWindow(*top)) paintOwners(rows, *w, rows.box);
    }
}

void extend(RECT& box, LONG left, LONG top, LONG right, LONG bottom) {
    if (box.right <= box.left) {
        box = RECT{left, top, right, bottom};
        return;
    }
    box.left = std::min(box.left, left);
    box.top = std::min(box.top, top);
    box.right = std::max(box.right, right);
    box.bottom = std::max(box.bottom, bottom);
}

// What no window owns shows the desktop: runs of pixels painted, the changed area marked once.
class DesktopPixels {
public:
    DesktopPixels() : colour_(pixelFromColorRef(GetSysColor(COLOR_BACKGROUND))), screen_(display::screen()) {}
    ~DesktopPixels() {
        if (shown_.right > shown_.left) screen_.markChanged(shown_.left, shown_.top, shown_.right, shown_.bottom);
    }
    DesktopPixels(const DesktopPixels&) = delete;
    DesktopPixels& operator=(const DesktopPixels&) = delete;

    void show(LONG y, LONG left, LONG right) {
        std::fill(&screen_.at(left, y), &screen_.at(left, y) + (right - left), colour_);
        extend(shown_, left, y, right, y + 1);
    }

private:
    std::uint32_t colour_;
    Surface& screen_;
    RECT shown_{};
};

// The boxes of what each window newly owns, in the order of their numbers.
class GainedAreas {
public:
    void add(std::uint16_t number, LONG y, LONG left, LONG right) {
        if (last_ >= boxes_.size() || boxes_[last_].first != number) {
            last_ = 0;
            while (last_ < boxes_.size() && boxes_[last_].first != number) ++last_;
            if (last_ == boxes_.size()) boxes_.emplace_back(number, RECT{});
        }
        extend(boxes_[last_].second, left, y, right, y + 1);
    }
    std::vector<std::pair<std::uint16_t, RECT>> sorted() {
        std::sort(boxes_.begin(), boxes_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return boxes_;
    }

private:
    std::vector<std::pair<std::uint16_t, RECT>> boxes_;
    std::size_t last_ = 0;
};

// Owner numbers four at a time, for the scans over whole windows' areas.
constexpr std::uint64_t kLanes = 0x0001000100010001;
constexpr std::uint64_t kLaneTops = 0x8000800080008000;

std::uint64_t fourAt(const std::uint16_t* numbers) {
    std::uint64_t four = 0;
    std::memcpy(&four, numbers, sizeof four);
    return four;
}

// The first x from `x` where `now` and `was` differ, or `right`.
LONG firstChange(const std::uint16_t* now, const std::uint16_t* was, LONG x, LONG right) {
    while (x + 4 <= right && fourAt(now + x) == fourAt(was + x)) x += 4;
    while (x < right && now[x] == was[x]) ++x;
    return x;
}

// The end of the run from `x` of pixels that `number` owns now and did not own before.
LONG gainedRunEnd(const std::uint16_t* now, const std::uint16_t* was, LONG x, LONG right, std::uint16_t number) {
    const std::uint64_t pattern = kLanes * number;
    while (x + 4 <= right && fourAt(now + x) == pattern) {
        // A lane of `was` equal to `number` shows as a zero lane of the difference.
        const std::uint64_t difference = fourAt(was + x) ^ pattern;
        if (((difference - kLanes) & ~difference & kLaneTops) != 0) break;
        x += 4;
    }
    while (x < right && now[x] == number && was[x] != number) ++x;
    return x;
}

// A window newly owns `box` (screen pixels): repaint its part of the client area, and its frame.
void uncover(Window& window, const RECT& box) {
    RECT client = clientScreenRect(window);
    RECT part{};
    if (IntersectRect(&part, &box, &client)) {
        OffsetRect(&part, -client.left, -client.top);
        invalidateWindow(window.handle, &part, true, false);
    }
    if (frameWidth(window) > 0) {
        RECT inside{};
        if (!(IntersectRect(&inside, &box, &client) && EqualRect(&inside, &box))) drawFrame(window.handle);
    }
}

void repaintTree(HWND window) {
    Window* w = findWindow(window);
    if (!w || !isShown(*w)) return;
    invalidateWindow(window, nullptr, true, false);
    if (frameWidth(*w) > 0) drawFrame(window);
    for (HWND child : std::vector<HWND>(w->children)) repaintTree(child);
}

// The box's owners computed again; what changed is shown as the desktop or handed to its new owner.
void recompute(const RECT& box) {
    const LONG width = box.right - box.left;
    std::vector<std::uint16_t> before(static_cast<std::size_t>(width * (box.bottom - box.top)));
    const OwnerRows map = wholeMap(state().owners.data(), box);
    const OwnerRows old{before.data(), static_cast<int>(width), box};
    for (LONG y = box.top; y < box.bottom; ++y)
        std::copy(map.row(y) + box.left, map.row(y) + box.right, old.row(y) + box.left);
    paintAll(map);
    GainedAreas gained;
    {
        DesktopPixels desktop;
        for (LONG y = box.top; y < box.bottom; ++y) {
            const std::uint16_t* now = map.row(y);
            const std::uint16_t* was = old.row(y);
            for (LONG x = firstChange(now, was, box.left, box.right); x < box.right;
                 x = firstChange(now, was, x, box.right)) {
                const std::uint16_t number = now[x];
                const LONG start = x;
                x = gainedRunEnd(now, was, x, box.right, number);
                if (number == 0) desktop.show(y, start, x);
                else gained.add(number, y, start, x);
            }
        }
    }
    for (const auto& [number, area] : gained.sorted()) {
        if (Window* w = windowByNumber(number)) uncover(*w, area);
    }
}

}  // namespace

const std::uint16_t* ownerMap() {
    return state().owners.data();
}

std::uint16_t ownerAt(int x, int y) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 0;
    return state().owners[static_cast<std::size_t>(y * kWidth + x)];
}

void windowsChanged(const RECT& area, HWND moved) {
    OwnerMapState& map = state();
    RECT box{};
    UnionRect(&box, &area, &map.marked);
    map.marked = RECT{};
    if (IntersectRect(&box, &box, &kScreen)) recompute(box);
    if (moved) repaintTree(moved);
    moveWindowDCs();
}

void markOwnersChanging(const Window& window) {
    if (!isShown(window)) return;
    RECT& marked = state().marked;
    const RECT area = windowScreenRect(window);
    UnionRect(&marked, &marked, &area);
}

std::vector<std::uint16_t> ownersOfWholeScreen() {
    std::vector<std::uint16_t> owners(static_cast<std::size_t>(kWidth * kHeight));
    paintAll(wholeMap(owners.data(), kScreen));
    return owners;
}

void drawFrame(HWND window) {
    const Window* w = findWindow(window);
    if (!w || frameWidth(*w) == 0) return;
    const RECT r = windowScreenRect(*w);
    Surface& screen = display::screen();
    const std::uint32_t black = pixelFromColorRef(GetSysColor(COLOR_WINDOWFRAME));
    auto plot = [&](LONG x, LONG y) {
        if (ownerAt(x, y) != w->number) return;
        screen.at(x, y) = black;
        screen.markChanged(x, y, x + 1, y + 1);
    };
    for (LONG x = r.left; x < r.right; ++x) {
        plot(x, r.top);
        plot(x, r.bottom - 1);
    }
    for (LONG y = r.top; y < r.bottom; ++y) {
        plot(r.left, y);
        plot(r.right - 1, y);
    }
}

void startWindowLayer() {
    for (int index = 0; index <= COLOR_STATICTEXT; ++index) GetSysColorBrush(index);
    const OwnerRows map = wholeMap(state().owners.data(), kScreen);
    static const std::array<std::uint16_t, kWidth> kNoOwners{};
    DesktopPixels desktop;
    for (LONG y = 0; y < kHeight; ++y) {
        const std::uint16_t* owners = map.row(y);
        for (LONG x = 0; x < kWidth;) {
            if (owners[x] != 0) {
                ++x;
                continue;
            }
            const LONG start = x;
            // The run of no owner ends where the map first differs from a row of none.
            x = firstChange(kNoOwners.data(), owners, x, kWidth);
            desktop.show(y, start, x);
        }
    }
}

}  // namespace ppc::user
