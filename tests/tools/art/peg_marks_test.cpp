// The pegs' numbers as the program loads its bitmaps: each one distinct and readable against its
// own ball, and the orange ball's rim against the window's background, for normal vision and under
// simulated protanopia, deuteranopia and tritanopia.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

#include <windows.h>

#include "colour_vision.h"
#include "gdi/layer_gdi.h"
#include "resource.h"
#include "resources/module.h"

namespace art_test {
namespace {

constexpr std::uint32_t kBackground = 0xFFC080;
constexpr double kLeastContrast = 3.0;
constexpr int kSide = 20;

struct Peg {
    int bitmap;
    const char* name;
    std::uint32_t ink;  // the mark's colour
};

// In palette order: peg n carries the number n.
// clang-format off
constexpr Peg kPegs[] = {
    {IDB_PEG_WHITE,  "white",  0x000000},
    {IDB_PEG_BLACK,  "black",  0xFFFFFF},
    {IDB_PEG_YELLOW, "yellow", 0x000000},
    {IDB_PEG_RED,    "red",    0xFFFFFF},
    {IDB_PEG_PINK,   "pink",   0x000000},
    {IDB_PEG_BLUE,   "blue",   0xFFFFFF},
    {IDB_PEG_GREEN,  "green",  0xFFFFFF},
    {IDB_PEG_GREY,   "grey",   0xFFFFFF},
    {IDB_PEG_ORANGE, "orange", 0x000000},
};
// clang-format on

// A peg's picture as the program's LoadBitmapW gives it.
ppc::Surface pegPicture(int bitmap) {
    HBITMAP handle = LoadBitmapW(ppc::resources::mainModule(), MAKEINTRESOURCEW(bitmap));
    EXPECT_NE(handle, nullptr) << bitmap;
    const ppc::Surface* pixels = handle ? ppc::gdi::bitmapPixels(handle) : nullptr;
    ppc::Surface picture = pixels ? *pixels : ppc::Surface();
    if (handle) DeleteObject(handle);
    return picture;
}

struct Point {
    int x, y;
    auto operator<=>(const Point&) const = default;
};

// The mark: the pixels of exactly the ink's colour.
std::vector<Point> markOf(const ppc::Surface& picture, std::uint32_t ink) {
    std::vector<Point> mark;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.at(x, y) == ink) mark.push_back({x, y});
    return mark;
}

// The mark's shape, wherever it stands: its pixels from its top-left corner.
std::set<Point> shapeOf(const std::vector<Point>& mark) {
    int left = kSide, top = kSide;
    for (Point p : mark) left = std::min(left, p.x), top = std::min(top, p.y);
    std::set<Point> shape;
    for (Point p : mark) shape.insert({p.x - left, p.y - top});
    return shape;
}

// Its own ball: every pixel that touches the mark, diagonals included, and is not of the mark.
std::vector<Point> ballAround(const ppc::Surface& picture, const std::vector<Point>& mark) {
    const std::set<Point> inMark(mark.begin(), mark.end());
    std::set<Point> around;
    for (Point p : mark)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const Point q{p.x + dx, p.y + dy};
                if (picture.contains(q.x, q.y) && !inMark.count(q)) around.insert(q);
            }
    return {around.begin(), around.end()};
}

// The least contrast between any pixel of the mark and any pixel of the ball around it.
double markContrast(const ppc::Surface& picture, const std::vector<Point>& mark, const Vision& vision) {
    double least = 21;
    for (Point q : ballAround(picture, mark)) {
        // Every pixel of the mark is the ink, so one comparison stands for all that touch q.
        least = std::min(least, contrastRatio(seenBy(vision, picture.at(mark[0].x, mark[0].y)),
                                              seenBy(vision, picture.at(q.x, q.y))));
    }
    return least;
}

// Whether the pixels that stand out from the background by `least` close a ring around the ball's
// middle: filling from the picture's edge through every other pixel never reaches it. The fill
// steps to the four side neighbours only, since pixels that touch at a corner read as one line.
bool ringEncloses(const ppc::Surface& picture, const Vision& vision, double least) {
    const Linear background = seenBy(vision, kBackground);
    std::vector<bool> reached(static_cast<std::size_t>(kSide * kSide));
    std::vector<Point> pending;
    for (int i = 0; i < kSide; ++i)
        for (Point p : {Point{i, 0}, Point{i, kSide - 1}, Point{0, i}, Point{kSide - 1, i}}) pending.push_back(p);
    while (!pending.empty()) {
        const Point p = pending.back();
        pending.pop_back();
        if (!picture.contains(p.x, p.y) || reached[static_cast<std::size_t>(p.y * kSide + p.x)]) continue;
        if (contrastRatio(seenBy(vision, picture.at(p.x, p.y)), background) >= least) continue;
        reached[static_cast<std::size_t>(p.y * kSide + p.x)] = true;
        for (Point step : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}})
            pending.push_back({p.x + step.x, p.y + step.y});
    }
    // The whole of the ball inside the ring: every pixel within 7 of the middle.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if ((x - 9.5) * (x - 9.5) + (y - 9.5) * (y - 9.5) <= 49 && reached[static_cast<std::size_t>(y * kSide + x)])
                return false;
    return true;
}

// The contrast of the ball's outline against the background: the highest contrast whose pixels
// still close a ring around it (a higher bar leaves fewer pixels, so the answer is a search);
// 1 when none does.
double outlineContrast(const ppc::Surface& picture, const Vision& vision) {
    const Linear background = seenBy(vision, kBackground);
    std::vector<double> bars{1};
    for (std::uint32_t pixel : picture.pixels) bars.push_back(contrastRatio(seenBy(vision, pixel), background));
    std::sort(bars.begin(), bars.end());
    bars.erase(std::unique(bars.begin(), bars.end()), bars.end());
    std::size_t low = 0, high = bars.size();  // bars[low] is met (or 1), bars[high] is not
    while (high - low > 1) {
        const std::size_t middle = (low + high) / 2;
        (ringEncloses(picture, vision, bars[middle]) ? low : high) = middle;
    }
    return bars[low];
}

class PegMarks : public testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const Peg& peg : kPegs) pictures_.push_back(pegPicture(peg.bitmap));
    }
    static void TearDownTestSuite() { pictures_.clear(); }
    static std::vector<ppc::Surface> pictures_;
};

std::vector<ppc::Surface> PegMarks::pictures_;

TEST_F(PegMarks, EachPegCarriesAMarkOfItsOwnInsideItsBall) {
    std::set<std::set<Point>> shapes;
    for (std::size_t i = 0; i < std::size(kPegs); ++i) {
        const ppc::Surface& picture = pictures_[i];
        ASSERT_EQ(picture.width, kSide) << kPegs[i].name;
        ASSERT_EQ(picture.height, kSide) << kPegs[i].name;
        const std::vector<Point> mark = markOf(picture, kPegs[i].ink);
        EXPECT_GE(mark.size(), 5u) << kPegs[i].name << ": no mark";
        // Well inside the ball: the ball, never the background, all around it.
        for (Point q : ballAround(picture, mark))
            EXPECT_NE(picture.at(q.x, q.y), kBackground) << kPegs[i].name << " at " << q.x << "," << q.y;
        for (Point p : mark) {
            EXPECT_LE((p.x - 9.5) * (p.x - 9.5) + (p.y - 9.5) * (p.y - 9.5), 36.0)
                << kPegs[i].name << " at " << p.x << "," << p.y;
        }
        shapes.insert(shapeOf(mark));
    }
    EXPECT_EQ(shapes.size(), std::size(kPegs)) << "two pegs carry the same mark";
}

TEST_F(PegMarks, EachMarkStandsOutFromItsBallForEveryVision) {
    for (const Vision& vision : visions()) {
        double worst = 21;
        const char* worstPeg = "";
        for (std::size_t i = 0; i < std::size(kPegs); ++i) {
            const std::vector<Point> mark = markOf(pictures_[i], kPegs[i].ink);
            ASSERT_FALSE(mark.empty()) << kPegs[i].name;
            const double contrast = markContrast(pictures_[i], mark, vision);
            EXPECT_GE(contrast, kLeastContrast) << kPegs[i].name << " under " << vision.name;
            if (contrast < worst) worst = contrast, worstPeg = kPegs[i].name;
        }
        std::printf("%s: the least contrast of a mark against its ball is %.2f:1 (%s)\n", vision.name, worst, worstPeg);
    }
}

TEST_F(PegMarks, TheOrangeBallsRimStandsOutFromTheBackgroundForEveryVision) {
    const ppc::Surface& orange = pictures_[8];
    ASSERT_EQ(orange.width, kSide);
    for (const Vision& vision : visions()) {
        const double contrast = outlineContrast(orange, vision);
        EXPECT_GE(contrast, kLeastContrast) << vision.name;
        std::printf("%s: the orange ball's rim stands out from the background by %.2f:1\n", vision.name, contrast);
    }
}

TEST_F(PegMarks, ABallWithoutRimIsNotTakenForOne) {
    // The shaded side of a light ball stands out from the background too; only a closed ring counts.
    for (std::size_t i : {0u, 2u, 4u}) EXPECT_LT(outlineContrast(pictures_[i], visions()[0]), 2.0) << kPegs[i].name;
}

}  // namespace
}  // namespace art_test
