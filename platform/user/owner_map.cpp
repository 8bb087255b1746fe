// Computing the owner map, and repainting what a change of the windows uncovers.
#include "user/owner_map.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "display/display.h"
#include "user/painting.h"
#include "user/window_object.h"

namespace ppc::user {

namespace {

constexpr int kWidth = display::kScreenWidth;
constexpr int kHeight = display::kScreenHeight;

std::array<std::uint16_t, kWidth * kHeight>& map() {
    static std::array<std::uint16_t, kWidth * kHeight> owners{};
    return owners;
}

RECT clipToScreen(RECT r) {
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, kWidth);
    r.bottom = std::min<LONG>(r.bottom, kHeight);
    return r;
}

void fill(std::array<std::uint16_t, kWidth * kHeight>& owners, RECT r, std::uint16_t number) {
    r = clipToScreen(r);
    for (LONG y = r.top; y < r.bottom; ++y) {
        std::fill_n(owners.begin() + y * kWidth + r.left, std::max<LONG>(0, r.right - r.left), number);
    }
}

// A window and its children, bottom first, each clipped to its parents' client areas.
void paintOwners(std::array<std::uint16_t, kWidth * kHeight>& owners, const Window& window, RECT clip) {
    if (!(window.style & WS_VISIBLE)) return;
    RECT area{};
    const RECT whole = windowScreenRect(window);
    if (!IntersectRect(&area, &whole, &clip)) return;
    fill(owners, area, window.number);
    RECT inner{};
    const RECT client = clientScreenRect(window);
    if (!IntersectRect(&inner, &client, &area)) return;
    for (auto child = window.children.rbegin(); child != window.children.rend(); ++child) {
        if (const Window* c = findWindow(*child)) paintOwners(owners, *c, inner);
    }
}

void extend(RECT& box, int x, int y) {
    if (box.right <= box.left) {
        box = RECT{x, y, x + 1, y + 1};
        return;
    }
    box.left = std::min<LONG>(box.left, x);
    box.top = std::min<LONG>(box.top, y);
    box.right = std::max<LONG>(box.right, x + 1);
    box.bottom = std::max<LONG>(box.bottom, y + 1);
}

// What no window owns shows the desktop. Whole screens of pixels come here, so the colour is looked
// up once and the changed area marked once.
class DesktopPixels {
public:
    DesktopPixels() : colour_(pixelFromColorRef(GetSysColor(COLOR_BACKGROUND))) {}
    ~DesktopPixels() {
        if (shown_.right > shown_.left)
            display::screen().markChanged(shown_.left, shown_.top, shown_.right, shown_.bottom);
    }
    DesktopPixels(const DesktopPixels&) = delete;
    DesktopPixels& operator=(const DesktopPixels&) = delete;

    void show(int x, int y) {
        display::screen().at(x, y) = colour_;
        extend(shown_, x, y);
    }

private:
    std::uint32_t colour_;
    RECT shown_{};
};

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

}  // namespace

const std::uint16_t* ownerMap() {
    return map().data();
}

std::uint16_t ownerAt(int x, int y) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 0;
    return map()[static_cast<std::size_t>(y * kWidth + x)];
}

void windowsChanged(HWND moved) {
    auto& owners = map();
    const std::vector<std::uint16_t> before(owners.begin(), owners.end());
    owners.fill(0);
    const RECT screen{0, 0, kWidth, kHeight};
    const auto& tops = topLevelWindows();
    for (auto top = tops.rbegin(); top != tops.rend(); ++top) {
        if (const Window* w = findWindow(*top)) paintOwners(owners, *w, screen);
    }
    std::map<std::uint16_t, RECT> gained;
    {
        DesktopPixels desktop;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const std::uint16_t now = owners[static_cast<std::size_t>(y * kWidth + x)];
                if (now == before[static_cast<std::size_t>(y * kWidth + x)]) continue;
                if (now == 0) {
                    desktop.show(x, y);
                } else {
                    extend(gained[now], x, y);
                }
            }
        }
    }
    for (const auto& [number, box] : gained) {
        if (Window* w = windowByNumber(number)) uncover(*w, box);
    }
    if (moved) repaintTree(moved);
    moveWindowDCs();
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
    DesktopPixels desktop;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (ownerAt(x, y) == 0) desktop.show(x, y);
        }
    }
}

void resetOwnerMap() {
    map().fill(0);
}

}  // namespace ppc::user
