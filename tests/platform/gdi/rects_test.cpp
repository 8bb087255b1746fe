// The rectangle helpers, with GDI's convention that right and bottom are outside.
// Sources: documented behaviour, unless a test says otherwise; an error code that the call's documentation does not
// name is the layer's choice, the system code that means that failure.
#include <gtest/gtest.h>

#include <windows.h>

namespace {

TEST(Rects, IntersectAndUnion) {
    struct Case {
        RECT first, second;
        BOOL meet;
        RECT intersection;
        RECT unionRect;
    };
    // clang-format off
    const Case cases[] = {
        {{0, 0, 10, 10},   {5, 5, 15, 15},  TRUE,  {5, 5, 10, 10}, {0, 0, 15, 15}},
        {{0, 0, 10, 10},   {10, 0, 20, 10}, FALSE, {0, 0, 0, 0},   {0, 0, 20, 10}},  // edges only touch
        {{0, 0, 10, 10},   {2, 2, 4, 4},    TRUE,  {2, 2, 4, 4},   {0, 0, 10, 10}},
        {{0, 0, 10, 10},   {3, 3, 3, 8},    FALSE, {0, 0, 0, 0},   {0, 0, 10, 10}},  // an empty one adds nothing
        {{-5, -5, -1, -1}, {1, 1, 5, 5},    FALSE, {0, 0, 0, 0},   {-5, -5, 5, 5}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first.left << "," << c.first.top << " with " << c.second.left << ","
                                        << c.second.top);
        RECT result{99, 99, 99, 99};
        EXPECT_EQ(IntersectRect(&result, &c.first, &c.second), c.meet);
        EXPECT_TRUE(EqualRect(&result, &c.intersection));
        EXPECT_TRUE(UnionRect(&result, &c.first, &c.second));
        EXPECT_TRUE(EqualRect(&result, &c.unionRect));
    }
    const RECT empty{4, 4, 4, 4};
    RECT result{1, 1, 1, 1};
    EXPECT_FALSE(UnionRect(&result, &empty, &empty));
    EXPECT_TRUE(IsRectEmpty(&result));
}

TEST(Rects, PointsAndEmptiness) {
    const RECT rect{2, 3, 6, 8};
    struct Case {
        POINT point;
        BOOL inside;
    };
    const Case cases[] = {{{2, 3}, TRUE}, {{5, 7}, TRUE}, {{6, 5}, FALSE}, {{4, 8}, FALSE}, {{1, 5}, FALSE}};
    for (const Case& c : cases) EXPECT_EQ(PtInRect(&rect, c.point), c.inside) << c.point.x << "," << c.point.y;

    struct EmptyCase {
        RECT rect;
        BOOL empty;
    };
    // clang-format off
    const EmptyCase empties[] = {
        {{0, 0, 1, 1}, FALSE},
        {{0, 0, 0, 5}, TRUE},
        {{0, 5, 5, 5}, TRUE},
        {{5, 0, 0, 5}, TRUE},
    };
    // clang-format on
    for (const EmptyCase& c : empties) EXPECT_EQ(IsRectEmpty(&c.rect), c.empty);
}

TEST(Rects, MovingAndSetting) {
    RECT rect{};
    ASSERT_TRUE(SetRect(&rect, 1, 2, 3, 4));
    ASSERT_TRUE(OffsetRect(&rect, 10, -2));
    EXPECT_EQ(rect.left, 11);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 13);
    EXPECT_EQ(rect.bottom, 2);
    ASSERT_TRUE(InflateRect(&rect, 1, 2));
    const RECT inflated{10, -2, 14, 4};
    EXPECT_TRUE(EqualRect(&rect, &inflated));
    RECT copy{};
    ASSERT_TRUE(CopyRect(&copy, &rect));
    EXPECT_TRUE(EqualRect(&copy, &inflated));
    ASSERT_TRUE(SetRectEmpty(&copy));
    EXPECT_TRUE(IsRectEmpty(&copy));

    SetLastError(0);
    EXPECT_FALSE(SetRect(nullptr, 0, 0, 1, 1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(IntersectRect(&copy, nullptr, &rect));
}

}  // namespace
