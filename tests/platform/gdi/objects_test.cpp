// Conformance of GDI objects: stock objects, selection, deletion, descriptions, stale handles.
// Sources: documented behaviour, unless a test says otherwise; an error code that the call's documentation does not
// name is the layer's choice, the system code that means that failure.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <windows.h>

#include "core/faults.h"
#include "core/handle_table.h"
#include "core/surface.h"
#include "gdi/layer_gdi.h"

namespace {

class GdiObjects : public ::testing::Test {
protected:
    void SetUp() override {
        dc_ = CreateCompatibleDC(nullptr);
        ASSERT_NE(dc_, nullptr);
    }
    void TearDown() override {
        DeleteDC(dc_);
        ppc::faults::clear();
    }
    HDC dc_ = nullptr;
};

TEST_F(GdiObjects, NewDcHoldsTheDeviceDefaults) {
    EXPECT_EQ(GetCurrentObject(dc_, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(dc_, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(dc_, OBJ_FONT), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(GetTextColor(dc_), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(dc_), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(dc_), OPAQUE);

    BITMAP bitmap{};
    ASSERT_EQ(GetObjectW(GetCurrentObject(dc_, OBJ_BITMAP), sizeof bitmap, &bitmap), static_cast<int>(sizeof bitmap));
    EXPECT_EQ(bitmap.bmWidth, 1);
    EXPECT_EQ(bitmap.bmHeight, 1);
    EXPECT_EQ(bitmap.bmBitsPixel, 1);
}

TEST_F(GdiObjects, StockObjectsDescribeThemselves) {
    struct Case {
        int index;
        DWORD type;
        UINT style;
        COLORREF color;
    };
    // clang-format off
    const Case cases[] = {
        {WHITE_BRUSH,  OBJ_BRUSH, 0,        RGB(255, 255, 255)},
        {LTGRAY_BRUSH, OBJ_BRUSH, 0,        RGB(192, 192, 192)},
        {GRAY_BRUSH,   OBJ_BRUSH, 0,        RGB(128, 128, 128)},
        {DKGRAY_BRUSH, OBJ_BRUSH, 0,        RGB(64, 64, 64)},
        {BLACK_BRUSH,  OBJ_BRUSH, 0,        RGB(0, 0, 0)},
        {NULL_BRUSH,   OBJ_BRUSH, 1,        0},
        {WHITE_PEN,    OBJ_PEN,   PS_SOLID, RGB(255, 255, 255)},
        {BLACK_PEN,    OBJ_PEN,   PS_SOLID, RGB(0, 0, 0)},
        {NULL_PEN,     OBJ_PEN,   PS_NULL,  0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const HGDIOBJ object = GetStockObject(c.index);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(GetStockObject(c.index), object) << "the same object every time";
        EXPECT_EQ(GetObjectType(object), c.type);
        if (c.type == OBJ_BRUSH) {
            LOGBRUSH brush{};
            ASSERT_EQ(GetObjectW(object, sizeof brush, &brush), static_cast<int>(sizeof brush));
            EXPECT_EQ(brush.lbStyle, c.style);
            EXPECT_EQ(brush.lbColor, c.color);
        } else {
            LOGPEN pen{};
            ASSERT_EQ(GetObjectW(object, sizeof pen, &pen), static_cast<int>(sizeof pen));
            EXPECT_EQ(pen.lopnStyle, c.style);
            EXPECT_EQ(pen.lopnColor, c.color);
        }
    }
    for (const int font : {SYSTEM_FONT, DEFAULT_GUI_FONT}) {
        LOGFONTW logFont{};
        ASSERT_EQ(GetObjectW(GetStockObject(font), sizeof logFont, &logFont), static_cast<int>(sizeof logFont));
        EXPECT_EQ(logFont.lfHeight, -11) << "8 points at 96 dpi";
        EXPECT_EQ(std::u16string(logFont.lfFaceName), u"Tahoma");
    }
    SetLastError(0);
    EXPECT_EQ(GetStockObject(9), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(GdiObjects, SelectObjectAnswersTheDisplacedObjectOfTheSameKind) {
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    const HPEN green = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
    const HGDIOBJ white = GetStockObject(WHITE_BRUSH);

    EXPECT_EQ(SelectObject(dc_, red), white);
    EXPECT_EQ(SelectObject(dc_, green), GetStockObject(BLACK_PEN)) << "a pen displaces the pen, not the brush";
    EXPECT_EQ(SelectObject(dc_, blue), red);
    EXPECT_EQ(SelectObject(dc_, blue), blue) << "selecting the current object again";
    EXPECT_EQ(SelectObject(dc_, white), blue);
    EXPECT_EQ(GetCurrentObject(dc_, OBJ_PEN), green);
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_TRUE(DeleteObject(blue));
    EXPECT_TRUE(DeleteObject(green));
}

TEST_F(GdiObjects, DeleteObjectRules) {
    const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    const HGDIOBJ displaced = SelectObject(dc_, brush);

    SetLastError(0);
    EXPECT_FALSE(DeleteObject(brush)) << "an object selected in a DC is refused";
    EXPECT_NE(GetLastError(), 0u);
    EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH)) << "and stays alive";

    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH))) << "stock objects answer TRUE";
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_BRUSH)), static_cast<DWORD>(OBJ_BRUSH)) << "and survive";
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), static_cast<DWORD>(OBJ_PEN));
    EXPECT_TRUE(DeleteObject(displaced)) << "the DC's default brush is a stock object";

    EXPECT_EQ(SelectObject(dc_, displaced), brush);
    EXPECT_TRUE(DeleteObject(brush));
}

TEST_F(GdiObjects, AnObjectHeldByTwoDcsIsFreeOnlyWhenBothLetGo) {
    const HDC other = CreateCompatibleDC(dc_);
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
    SelectObject(dc_, pen);
    SelectObject(other, pen);
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_TRUE(DeleteDC(other)) << "deleting a DC lets go of what it holds";
    EXPECT_TRUE(DeleteObject(pen));
}

TEST_F(GdiObjects, StaleAndForeignHandlesFailWithTheirErrorCode) {
    const HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
    ASSERT_TRUE(DeleteObject(brush));
    const HDC deletedDc = CreateCompatibleDC(nullptr);
    ASSERT_TRUE(DeleteDC(deletedDc));
    const HGDIOBJ bogus = reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(0x12345678));

    struct Case {
        const char* call;
        std::function<bool()> failed;
        DWORD error;
    };
    const Case cases[] = {
        {"SelectObject(stale brush)", [&] { return SelectObject(dc_, brush) == nullptr; }, ERROR_INVALID_HANDLE},
        {"SelectObject(bogus)", [&] { return SelectObject(dc_, bogus) == nullptr; }, ERROR_INVALID_HANDLE},
        {"SelectObject(a DC)", [&] { return SelectObject(dc_, dc_) == nullptr; }, ERROR_INVALID_HANDLE},
        {"SelectObject(null)", [&] { return SelectObject(dc_, nullptr) == nullptr; }, ERROR_INVALID_HANDLE},
        {"SelectObject on a deleted DC", [&] { return SelectObject(deletedDc, GetStockObject(BLACK_PEN)) == nullptr; },
         ERROR_INVALID_HANDLE},
        {"DeleteObject(stale brush)", [&] { return !DeleteObject(brush); }, ERROR_INVALID_HANDLE},
        {"DeleteObject(a DC)", [&] { return !DeleteObject(dc_); }, ERROR_INVALID_HANDLE},
        {"DeleteDC(deleted DC)", [&] { return !DeleteDC(deletedDc); }, ERROR_INVALID_HANDLE},
        {"GetObjectType(stale brush)", [&] { return GetObjectType(brush) == 0; }, ERROR_INVALID_HANDLE},
        {"GetObjectW(stale brush)",
         [&] {
             LOGBRUSH info{};
             return GetObjectW(brush, sizeof info, &info) == 0;
         },
         ERROR_INVALID_HANDLE},
        {"CreateCompatibleDC(deleted DC)", [&] { return CreateCompatibleDC(deletedDc) == nullptr; },
         ERROR_INVALID_HANDLE},
        {"GetDeviceCaps(deleted DC)", [&] { return GetDeviceCaps(deletedDc, HORZRES) == 0; }, ERROR_INVALID_HANDLE},
        {"SetTextColor(deleted DC)", [&] { return SetTextColor(deletedDc, 0) == CLR_INVALID; }, ERROR_INVALID_HANDLE},
        {"CreatePen(PS_DASH + 1)", [&] { return CreatePen(PS_DASH + 1, 1, 0) == nullptr; }, ERROR_INVALID_PARAMETER},
        {"CreatePen(width -1)", [&] { return CreatePen(PS_SOLID, -1, 0) == nullptr; }, ERROR_INVALID_PARAMETER},
        {"SetBkMode(3)", [&] { return SetBkMode(dc_, 3) == 0; }, ERROR_INVALID_PARAMETER},
        {"GetCurrentObject(OBJ_DC)", [&] { return GetCurrentObject(dc_, OBJ_DC) == nullptr; }, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        SetLastError(0);
        EXPECT_TRUE(c.failed());
        EXPECT_EQ(GetLastError(), c.error);
    }
}

TEST_F(GdiObjects, ABitmapIsSelectedIntoOneMemoryDcAtATime) {
    const HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 4, 4);
    const HDC other = CreateCompatibleDC(nullptr);
    const HGDIOBJ displaced = SelectObject(dc_, bitmap);
    EXPECT_NE(displaced, nullptr);
    SetLastError(0);
    EXPECT_EQ(SelectObject(other, bitmap), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    ppc::Surface screen(8, 8);
    const HDC surfaceDc = ppc::gdi::createSurfaceDC(&screen, POINT{0, 0}, RECT{0, 0, 8, 8}, {});
    SetLastError(0);
    EXPECT_EQ(SelectObject(surfaceDc, displaced), nullptr) << "a surface DC draws on its surface, not a bitmap";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    EXPECT_EQ(SelectObject(dc_, displaced), bitmap);
    EXPECT_NE(SelectObject(other, bitmap), nullptr) << "free again once displaced";
    DeleteDC(other);
    DeleteDC(surfaceDc);
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(GdiObjects, GetObjectDescribesWhatWasCreated) {
    const HPEN pen = CreatePen(PS_SOLID, 3, RGB(10, 20, 30));
    LOGPEN logPen{};
    EXPECT_EQ(GetObjectW(pen, 0, nullptr), static_cast<int>(sizeof logPen)) << "no buffer: the size";
    ASSERT_EQ(GetObjectW(pen, sizeof logPen, &logPen), static_cast<int>(sizeof logPen));
    EXPECT_EQ(logPen.lopnWidth.x, 3);
    EXPECT_EQ(logPen.lopnColor, RGB(10, 20, 30));

    const HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 5, 3);
    BITMAP info{};
    ASSERT_EQ(GetObjectW(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 5);
    EXPECT_EQ(info.bmHeight, 3);
    EXPECT_EQ(info.bmBitsPixel, 24);
    EXPECT_EQ(info.bmPlanes, 1);
    EXPECT_EQ(info.bmWidthBytes, 16) << "rows are padded to a 16-bit boundary";

    LOGFONTW asked{};
    asked.lfHeight = -13;
    asked.lfWeight = FW_BOLD;
    asked.lfFaceName[0] = u'X';
    const HFONT font = CreateFontIndirectW(&asked);
    LOGFONTW told{};
    ASSERT_EQ(GetObjectW(font, sizeof told, &told), static_cast<int>(sizeof told));
    EXPECT_EQ(told.lfHeight, -13);
    EXPECT_EQ(told.lfWeight, FW_BOLD);
    EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));

    EXPECT_EQ(GetObjectType(dc_), static_cast<DWORD>(OBJ_MEMDC));
    DeleteObject(pen);
    DeleteObject(bitmap);
    DeleteObject(font);
}

TEST_F(GdiObjects, CompatibleBitmapsTakeTheFormatOfTheDc) {
    BITMAP info{};
    const HBITMAP fromDefault = CreateCompatibleBitmap(dc_, 8, 8);
    GetObjectW(fromDefault, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 1) << "a memory DC still holding its default bitmap makes monochrome bitmaps";

    const HBITMAP colour = CreateCompatibleBitmap(nullptr, 8, 8);
    SelectObject(dc_, colour);
    const HBITMAP fromColour = CreateCompatibleBitmap(dc_, 8, 8);
    GetObjectW(fromColour, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 24);

    const HBITMAP empty = CreateCompatibleBitmap(dc_, 0, 5);
    GetObjectW(empty, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 1);
    EXPECT_EQ(info.bmBitsPixel, 1) << "an empty size gives the 1 x 1 monochrome bitmap";

    SetLastError(0);
    EXPECT_EQ(CreateCompatibleBitmap(dc_, -1, 5), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    SelectObject(dc_, GetStockObject(BLACK_BRUSH));  // unrelated selections leave the bitmap in
    EXPECT_EQ(GetCurrentObject(dc_, OBJ_BITMAP), colour);
    for (const HBITMAP made : {fromDefault, fromColour, empty}) EXPECT_TRUE(DeleteObject(made));
}

// The layer's own: faults on request.
TEST_F(GdiObjects, EachCreationFailsOnRequestWithTheFaultsCode) {
    struct Case {
        const char* name;
        std::function<bool()> failed;
    };
    // clang-format off
    const Case cases[] = {
        {"CreateSolidBrush",   [] { return CreateSolidBrush(0) == nullptr; }},
        {"CreatePen",          [] { return CreatePen(PS_SOLID, 1, 0) == nullptr; }},
        {"CreateCompatibleDC", [] { return CreateCompatibleDC(nullptr) == nullptr; }},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ppc::faults::configure(std::string(c.name) + "=14"));
        SetLastError(0);
        EXPECT_TRUE(c.failed());
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_OUTOFMEMORY));
        ppc::faults::clear();
    }
}

// The layer clears its handle table between programs run in one process; a handle value of the
// old stock brush may then come back for an object of the program.
TEST(StockObjects, AreMadeAgainAfterTheHandleTableWasCleared) {
    const HGDIOBJ before = GetStockObject(WHITE_BRUSH);
    ASSERT_NE(before, nullptr);
    ppc::handles().clear();
    const HBRUSH mine = CreateSolidBrush(RGB(1, 2, 3));
    const HGDIOBJ after = GetStockObject(WHITE_BRUSH);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, static_cast<HGDIOBJ>(mine));
    LOGBRUSH brush{};
    GetObjectW(after, sizeof brush, &brush);
    EXPECT_EQ(brush.lbColor, RGB(255, 255, 255));
    GetObjectW(mine, sizeof brush, &brush);
    EXPECT_EQ(brush.lbColor, RGB(1, 2, 3));
    EXPECT_TRUE(DeleteObject(mine));
}

// The program's need: the device's 240 x 320 screen of 24 bits. The layer's choice: 96 pixels an inch.
TEST_F(GdiObjects, DeviceCapsOfTheScreen) {
    struct Case {
        int index;
        int value;
    };
    const Case cases[] = {{HORZRES, 240}, {VERTRES, 320}, {BITSPIXEL, 24}, {LOGPIXELSX, 96}, {LOGPIXELSY, 96}};
    for (const Case& c : cases) EXPECT_EQ(GetDeviceCaps(dc_, c.index), c.value) << c.index;
}

}  // namespace
