// The STATIC class: where its text goes for each style, its '&' prefixes, its colours and its icons.
// Sources: documented behaviour of the STATIC class (SS_ styles, the & prefix, WM_CTLCOLORSTATIC, SS_ICON), unless a
// test says otherwise; how it looks, in pixels, is the layer's choice, drawn for the program's screens.
#include <gtest/gtest.h>

#include <windows.h>

#include "control_test_fixture.h"
#include "gdi/layer_gdi.h"

namespace control_testing {

namespace {

class StaticTest : public ControlTest {
protected:
    HWND label(DWORD style, LPCWSTR text, int width = 100, int height = 30) {
        HWND made = makeControl(u"STATIC", text, style, 10, 10, width, height, 5);
        SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FONT)), FALSE);
        paint();
        return made;
    }
    // The first and last client columns, and the last row, holding ink (dark pixels).
    struct Ink {
        int left = -1, right = -1, bottom = -1;
    };
    static Ink inkOf(HWND control) {
        RECT client{};
        GetClientRect(control, &client);
        POINT origin{0, 0};
        ClientToScreen(control, &origin);
        Ink ink;
        for (LONG y = 0; y < client.bottom; ++y) {
            for (LONG x = 0; x < client.right; ++x) {
                const std::uint32_t p = screenPixel(origin.x + x, origin.y + y);
                if (((p >> 16) & 0xFF) >= 160 || ((p >> 8) & 0xFF) >= 160 || (p & 0xFF) >= 160) continue;
                if (ink.left < 0 || x < ink.left) ink.left = static_cast<int>(x);
                ink.right = std::max(ink.right, static_cast<int>(x));
                ink.bottom = std::max(ink.bottom, static_cast<int>(y));
            }
        }
        return ink;
    }
};

TEST_F(StaticTest, EachStylePlacesItsText) {
    struct Case {
        const char* what;
        DWORD style;
        const char16_t* text;
        std::function<void(const Ink&)> check;
    };
    const Case cases[] = {
        {"SS_LEFT", SS_LEFT, u"Trous",
         [](const Ink& ink) {
             EXPECT_LE(ink.left, 2);
             EXPECT_LT(ink.right, 60);
         }},
        {"SS_RIGHT", SS_RIGHT, u"Trous",
         [](const Ink& ink) {
             EXPECT_GE(ink.right, 96);
             EXPECT_GT(ink.left, 40);
         }},
        {"SS_CENTER", SS_CENTER, u"Trous",
         [](const Ink& ink) { EXPECT_LE(std::abs((ink.left + ink.right) / 2 - 50), 3); }},
        {"SS_LEFT wraps a long text", SS_LEFT, u"Vornik Version 1.1 pour tous",
         [](const Ink& ink) { EXPECT_GT(ink.bottom, 15); }},
        {"SS_LEFTNOWORDWRAP keeps it on one line", SS_LEFTNOWORDWRAP, u"Vornik Version 1.1 pour tous",
         [](const Ink& ink) {
             EXPECT_LT(ink.bottom, 15);
             EXPECT_GE(ink.right, 95) << "cut at the edge";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND control = label(c.style, c.text);
        c.check(inkOf(control));
        DestroyWindow(control);
        paint();
    }
}

TEST_F(StaticTest, APrefixUnderlinesItsLetterUnlessSsNoPrefix) {
    HWND prefixed = label(SS_LEFT, u"&Trous", 100, 20);
    const Ink underlined = inkOf(prefixed);
    DestroyWindow(prefixed);
    paint();
    HWND plain = label(SS_LEFT, u"Trous", 100, 20);
    const Ink bare = inkOf(plain);
    DestroyWindow(plain);
    paint();
    HWND literal = label(SS_LEFT | SS_NOPREFIX, u"&Trous", 100, 20);
    const Ink withAmpersand = inkOf(literal);
    EXPECT_EQ(underlined.right, bare.right) << "the & itself is not shown";
    EXPECT_GT(underlined.bottom, bare.bottom) << "a line under the T";
    EXPECT_GT(withAmpersand.right, bare.right + 4) << "SS_NOPREFIX shows the &";
}

TEST_F(StaticTest, ItsColoursComeFromItsParent) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    colourAnswer = red;
    HWND control = label(SS_LEFT, u"Trous");
    EXPECT_EQ(notes(), std::vector<std::string>{"WM_CTLCOLORSTATIC"});
    EXPECT_GT(pixelsOf(control, 0xFF0000), 1000) << "the parent's brush behind the text";
    EXPECT_EQ(SendMessageW(control, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    DestroyWindow(control);
    DeleteObject(red);
}

TEST_F(StaticTest, AnIconControlTakesItsIconsSize) {
    HICON hand = LoadIconW(nullptr, IDI_HAND);
    HICON question = LoadIconW(nullptr, IDI_QUESTION);
    int width = 0, height = 0;
    ASSERT_TRUE(ppc::gdi::iconSize(hand, &width, &height));
    HWND control = label(SS_ICON, u"", 5, 5);
    EXPECT_EQ(SendMessageW(control, STM_GETICON, 0, 0), 0);
    EXPECT_EQ(SendMessageW(control, STM_SETICON, reinterpret_cast<WPARAM>(hand), 0), 0);
    EXPECT_EQ(SendMessageW(control, STM_SETICON, reinterpret_cast<WPARAM>(question), 0),
              reinterpret_cast<LRESULT>(hand))
        << "answers the icon it had";
    EXPECT_EQ(SendMessageW(control, STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(question));
    RECT client{};
    GetClientRect(control, &client);
    EXPECT_EQ(client.right, width);
    EXPECT_EQ(client.bottom, height);
    paint();
    EXPECT_LT(pixelsOf(control, kWhite), width * height) << "the icon drawn";
}

}  // namespace

}  // namespace control_testing
