// The simulation the marks are measured with: a wrong constant would weaken every figure.
#include <gtest/gtest.h>

#include "colour_vision.h"

namespace art_test {
namespace {

TEST(ColourVision, EachSimulationKeepsTheGreys) {
    // Each matrix of the model leaves white white, so every grey stays itself.
    for (const Vision& vision : visions()) {
        for (int row = 0; row < 3; ++row) {
            const double* m = vision.matrix[row];
            EXPECT_NEAR(m[0] + m[1] + m[2], 1.0, 1e-5) << vision.name << " row " << row;
        }
        const Linear grey = seenBy(vision, 0x808080);
        EXPECT_NEAR(grey.red, grey.green, 1e-4) << vision.name;
        EXPECT_NEAR(grey.green, grey.blue, 1e-4) << vision.name;
    }
}

TEST(ColourVision, RedAndGreenMeetForTheRedGreenBlind) {
    // Pure red and a green of the same lightness, far apart for normal vision, come close without
    // the long or the middle cones, and stay apart without the short ones.
    const auto distance = [](Linear a, Linear b) {
        return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
    };
    const std::uint32_t red = 0xFF0000, green = 0x5A8C00;
    double seen[4];
    for (std::size_t i = 0; i < visions().size(); ++i)
        seen[i] = distance(seenBy(visions()[i], red), seenBy(visions()[i], green));
    EXPECT_GT(seen[0], 0.9);
    EXPECT_LT(seen[1], 0.3 * seen[0]);
    EXPECT_LT(seen[2], 0.3 * seen[0]);
    EXPECT_GT(seen[3], 0.6 * seen[0]);
}

TEST(ColourVision, ContrastRatio) {
    const Vision& normal = visions()[0];
    EXPECT_NEAR(contrastRatio(seenBy(normal, 0x000000), seenBy(normal, 0xFFFFFF)), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(seenBy(normal, 0x777777), seenBy(normal, 0xFFFFFF)), 4.48, 0.01);
    EXPECT_DOUBLE_EQ(contrastRatio(seenBy(normal, 0x336699), seenBy(normal, 0x336699)), 1.0);
}

}  // namespace
}  // namespace art_test
