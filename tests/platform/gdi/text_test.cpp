// Text with the pinned font: sizes, mnemonics, alignment, wrapping, backgrounds, dialog units.
// Sources: documented behaviour of the text calls (DrawText's flags, the mnemonic's &, the background modes,
// ExtTextOut's options, the dialog base units' formula), unless a test says otherwise; the sizes in pixels are the
// pinned face's, as the layer renders it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <windows.h>

#include "core/runtime.h"
#include "drawing_board.h"
#include "gdi/layer_gdi.h"

namespace {

using gdi_testing::DrawingBoard;

using gdi_testing::kPaperColour;
constexpr COLORREF kBlue = RGB(0, 0, 200);

class Text : public ::testing::Test {
protected:
    void SetUp() override { gdi_testing::pinTestFont(); }

    static int textHeight(HDC dc) {
        TEXTMETRICW metrics{};
        EXPECT_TRUE(GetTextMetricsW(dc, &metrics));
        return metrics.tmHeight;
    }
    static int extent(HDC dc, const std::u16string& text) {
        SIZE size{};
        EXPECT_TRUE(GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size));
        return size.cx;
    }
    static HFONT font(LONG height, LONG weight = FW_NORMAL) {
        LOGFONTW logFont{};
        logFont.lfHeight = height;
        logFont.lfWeight = weight;
        const std::u16string face = u"Tahoma";
        face.copy(logFont.lfFaceName, face.size());
        return CreateFontIndirectW(&logFont);
    }
};

TEST_F(Text, TheSystemFontHasThirteenPixelLinesAndDrawTextMeasuresItsExtent) {
    DrawingBoard board(8, 8, kPaperColour);
    TEXTMETRICW metrics{};
    ASSERT_TRUE(GetTextMetricsW(board.dc(), &metrics));
    // Tahoma 8 points (11 pixels a character) becomes DejaVu Sans: 13 pixels a line.
    EXPECT_EQ(metrics.tmHeight, 13);
    EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, metrics.tmHeight);
    EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 11);
    EXPECT_GT(metrics.tmAveCharWidth, 3);
    EXPECT_GE(metrics.tmMaxCharWidth, metrics.tmAveCharWidth);

    RECT rect{10, 20, 200, 20};
    EXPECT_EQ(DrawTextW(board.dc(), u"Couleurs", -1, &rect, DT_CALCRECT | DT_SINGLELINE), 13);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.bottom, 33);
    EXPECT_EQ(rect.right - rect.left, extent(board.dc(), u"Couleurs"));
    EXPECT_GE(rect.right - rect.left, 40);
    EXPECT_LE(rect.right - rect.left, 60);
}

TEST_F(Text, FontHeightsAsTheDeviceReadsThem) {
    struct Case {
        LONG height;
        int characterHeight;  // tmHeight - tmInternalLeading
        int lowestCell, highestCell;
    };
    const Case cases[] = {{-20, 20, 22, 25}, {20, 16, 20, 20}, {-11, 11, 13, 13}, {0, 11, 13, 13}};
    DrawingBoard board(4, 4, kPaperColour);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        const HFONT made = font(c.height);
        const HGDIOBJ displaced = SelectObject(board.dc(), made);
        TEXTMETRICW metrics{};
        ASSERT_TRUE(GetTextMetricsW(board.dc(), &metrics));
        EXPECT_NEAR(metrics.tmHeight - metrics.tmInternalLeading, c.characterHeight, 1);
        EXPECT_GE(metrics.tmHeight, c.lowestCell);
        EXPECT_LE(metrics.tmHeight, c.highestCell);
        SelectObject(board.dc(), displaced);
        DeleteObject(made);
    }
}

TEST_F(Text, BoldIsWider) {
    DrawingBoard board(4, 4, kPaperColour);
    const int normal = extent(board.dc(), u"Couleurs");
    const HFONT bold = font(-11, FW_BOLD);
    const HGDIOBJ displaced = SelectObject(board.dc(), bold);
    EXPECT_GT(extent(board.dc(), u"Couleurs"), normal);
    SelectObject(board.dc(), displaced);
    DeleteObject(bold);
}

TEST_F(Text, AMnemonicUnderlinesItsLetterAndIsNotShown) {
    DrawingBoard marked(80, 16, kPaperColour);
    DrawingBoard plain(80, 16, kPaperColour);
    RECT rect{0, 0, 80, 16};
    EXPECT_EQ(DrawTextW(marked.dc(), u"&Couleurs", -1, &rect, DT_SINGLELINE), 13);
    EXPECT_EQ(DrawTextW(plain.dc(), u"Couleurs", -1, &rect, DT_SINGLELINE | DT_NOPREFIX), 13);

    // The only difference is a line below the baseline under the C: no '&' anywhere.
    RECT difference{80, 16, 0, 0};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 80; ++x) {
            if (marked.at(x, y) == plain.at(x, y)) continue;
            difference.left = std::min<LONG>(difference.left, x);
            difference.top = std::min<LONG>(difference.top, y);
            difference.right = std::max<LONG>(difference.right, x + 1);
            difference.bottom = std::max<LONG>(difference.bottom, y + 1);
        }
    }
    TEXTMETRICW metrics{};
    GetTextMetricsW(plain.dc(), &metrics);
    const int widthOfC = extent(plain.dc(), u"C");
    EXPECT_EQ(difference.left, 0) << marked.save("mnemonic");
    EXPECT_EQ(difference.right, widthOfC) << "the underline spans the C alone";
    EXPECT_GT(difference.top, metrics.tmAscent - 1) << "below the baseline";
    EXPECT_LE(difference.bottom, metrics.tmHeight);
    for (int x = 0; x < widthOfC; ++x) EXPECT_EQ(marked.at(x, difference.top), RGB(0, 0, 0)) << "solid under the C";
}

TEST_F(Text, PrefixesDoubledOrDisabled) {
    struct Case {
        const char16_t* drawn;
        UINT format;
        const char16_t* shown;  // drawn with DT_NOPREFIX, it looks the same
    };
    // clang-format off
    const Case cases[] = {
        {u"A&&B", 0,           u"A&B"},
        {u"A&B",  DT_NOPREFIX, u"A&B"},
        {u"AB&",  0,           u"AB"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.drawn, c.drawn + std::char_traits<char16_t>::length(c.drawn)));
        DrawingBoard drawn(40, 14, kPaperColour);
        DrawingBoard shown(40, 14, kPaperColour);
        RECT rect{0, 0, 40, 14};
        DrawTextW(drawn.dc(), c.drawn, -1, &rect, DT_SINGLELINE | c.format);
        DrawTextW(shown.dc(), c.shown, -1, &rect, DT_SINGLELINE | DT_NOPREFIX);
        int differing = 0;
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 40; ++x) differing += drawn.at(x, y) != shown.at(x, y);
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(Text, AlignmentPlacesTheInk) {
    struct Case {
        const char* name;
        UINT format;
        int expectedCentreX;  // of the ink, in the 100-pixel wide rectangle from x 10
        int tolerance;
    };
    DrawingBoard probe(4, 4, kPaperColour);
    const int width = extent(probe.dc(), u"Oui");
    // clang-format off
    const Case cases[] = {
        {"DT_LEFT",   DT_LEFT,   10 + width / 2,  2},
        {"DT_CENTER", DT_CENTER, 60,              2},
        {"DT_RIGHT",  DT_RIGHT,  110 - width / 2, 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingBoard board(120, 40, kPaperColour);
        RECT rect{10, 5, 110, 35};
        SetBkMode(board.dc(), TRANSPARENT);
        EXPECT_GT(DrawTextW(board.dc(), u"Oui", -1, &rect, DT_SINGLELINE | DT_VCENTER | c.format), 0);
        const RECT ink = board.inkBounds(kPaperColour);
        EXPECT_NEAR((ink.left + ink.right) / 2, c.expectedCentreX, c.tolerance) << board.save(c.name);
        EXPECT_NEAR((ink.top + ink.bottom) / 2, 20, 2) << "DT_VCENTER";
        EXPECT_GE(ink.left, rect.left);
        EXPECT_LE(ink.right, rect.right);
    }
    DrawingBoard bottom(40, 40, kPaperColour);
    RECT rect{0, 0, 40, 40};
    EXPECT_EQ(DrawTextW(bottom.dc(), u"Oui", -1, &rect, DT_SINGLELINE | DT_BOTTOM), 40)
        << "the offset from the top to the text's bottom";
    EXPECT_GE(bottom.inkBounds(kPaperColour).top, 40 - 13);
}

TEST_F(Text, WordBreakWrapsAtSpacesAndBreaksLongWords) {
    struct Case {
        const char16_t* text;
        int width;
        int lines;
    };
    // clang-format off
    const Case cases[] = {
        {u"Vous avez perdu",                     200, 1},
        {u"Vous avez perdu",                      60, 2},
        {u"un deux trois quatre cinq",            40, 5},
        {u"Anticonstitutionnellement",            40, 0},  // 0: as many as the word needs, at least 2
        {u"Ligne un\r\nLigne deux\nLigne trois", 200, 3},
    };
    // clang-format on
    DrawingBoard board(240, 200, kPaperColour);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        RECT rect{0, 0, c.width, 0};
        const int height = DrawTextW(board.dc(), c.text, -1, &rect, DT_CALCRECT | DT_WORDBREAK);
        EXPECT_EQ(height % 13, 0);
        if (c.lines > 0) {
            EXPECT_EQ(height, 13 * c.lines);
        } else {
            EXPECT_GE(height, 26);
        }
        EXPECT_EQ(rect.bottom, height);
        EXPECT_LE(rect.right, c.width) << "no line is wider than the rectangle";
        EXPECT_GT(rect.right, 0);

        DrawingBoard drawn(240, 200, kPaperColour);
        RECT area{0, 0, c.width, 200};
        EXPECT_EQ(DrawTextW(drawn.dc(), c.text, -1, &area, DT_WORDBREAK), height);
        const RECT ink = drawn.inkBounds(kPaperColour);
        EXPECT_LE(ink.right, c.width);
        EXPECT_LE(ink.bottom, height);
    }
}

TEST_F(Text, SingleLineIgnoresLineBreaks) {
    DrawingBoard board(4, 4, kPaperColour);
    RECT rect{0, 0, 200, 0};
    EXPECT_EQ(DrawTextW(board.dc(), u"a\r\nb", -1, &rect, DT_CALCRECT | DT_SINGLELINE), 13);
    EXPECT_EQ(rect.right, extent(board.dc(), u"ab")) << "control characters have no width";
}

TEST_F(Text, BackgroundModesAndExtTextOutOptions) {
    struct Case {
        const char* name;
        int mode;
        UINT options;
        COLORREF atCellCorner;  // (1, 1): inside the text's cell, no ink
        COLORREF inRectOutsideCell;
    };
    // clang-format off
    const Case cases[] = {
        {"OPAQUE fills the cell",          OPAQUE,      0,          kBlue,        kPaperColour},
        {"TRANSPARENT leaves it",          TRANSPARENT, 0,          kPaperColour, kPaperColour},
        {"ETO_OPAQUE fills the rectangle", TRANSPARENT, ETO_OPAQUE, kBlue,        kBlue},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingBoard board(100, 30, kPaperColour);
        SetBkColor(board.dc(), kBlue);
        SetBkMode(board.dc(), c.mode);
        const RECT rect{0, 0, 100, 30};
        ASSERT_TRUE(ExtTextOutW(board.dc(), 0, 0, c.options, &rect, u"Jeu", 3, nullptr));
        EXPECT_EQ(board.at(0, 1), c.atCellCorner);
        EXPECT_EQ(board.at(90, 25), c.inRectOutsideCell);
    }

    DrawingBoard clipped(100, 30, kPaperColour);
    const RECT narrow{0, 0, 6, 30};
    ASSERT_TRUE(ExtTextOutW(clipped.dc(), 0, 0, ETO_CLIPPED, &narrow, u"WWW", 3, nullptr));
    EXPECT_LE(clipped.inkBounds(kPaperColour).right, 6) << "ETO_CLIPPED keeps the ink in the rectangle";

    DrawingBoard spaced(100, 30, kPaperColour);
    const int spacing[] = {30, 30, 30};
    SetBkMode(spaced.dc(), TRANSPARENT);
    ASSERT_TRUE(ExtTextOutW(spaced.dc(), 0, 0, 0, nullptr, u"III", 3, spacing));
    EXPECT_GE(spaced.inkBounds(kPaperColour).right, 61) << "each character 30 pixels after the last";
}

// The layer's choice: glyphs are drawn anti-aliased, their edges blended toward the text colour.
TEST_F(Text, GlyphsAreAntiAliasedInTheTextColour) {
    DrawingBoard board(60, 16, kPaperColour);
    SetTextColor(board.dc(), RGB(200, 0, 0));
    RECT rect{0, 0, 60, 16};
    DrawTextW(board.dc(), u"Rouge", -1, &rect, DT_SINGLELINE);
    int full = 0, partial = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 60; ++x) {
            const COLORREF pixel = board.at(x, y);
            if (pixel == RGB(200, 0, 0)) ++full;
            else if (pixel != kPaperColour) ++partial;
            if (pixel != kPaperColour) {
                EXPECT_GE(GetRValue(pixel), 200) << "a blend of red over white";
            }
        }
    }
    EXPECT_GT(full, 5) << "solid ink where a glyph covers whole pixels";
    EXPECT_GT(partial, 10) << "grey levels at the edges";
}

TEST_F(Text, EndEllipsisStaysInsideTheRectangle) {
    DrawingBoard board(120, 16, kPaperColour);
    RECT rect{0, 0, 40, 16};
    DrawTextW(board.dc(), u"Une phrase beaucoup trop longue", -1, &rect, DT_SINGLELINE | DT_END_ELLIPSIS);
    const RECT ink = board.inkBounds(kPaperColour);
    EXPECT_LE(ink.right, 40);
    EXPECT_GE(ink.right, 30) << "the dots end near the edge";
}

// The dialog layer lays out templates with these: "MS Sans Serif" 8 points with the pinned
// DejaVu Sans measures 359 pixels for "A".."Z" and "a".."z", so (359 / 26 + 1) / 2 = 7 pixels
// wide, and 13 pixels high.
TEST_F(Text, DialogBaseUnitsOfMsSansSerif8Are7By13) {
    const HFONT dialogFont = ppc::gdi::createDialogFont(u"MS Sans Serif", 8);
    ASSERT_NE(dialogFont, nullptr);
    LOGFONTW logFont{};
    GetObjectW(dialogFont, sizeof logFont, &logFont);
    EXPECT_EQ(logFont.lfHeight, -11);
    EXPECT_EQ(std::u16string(logFont.lfFaceName), u"MS Sans Serif");
    int width = 0, height = 0;
    ASSERT_TRUE(ppc::gdi::dialogBaseUnits(dialogFont, &width, &height));
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 13);
    SetLastError(0);
    EXPECT_FALSE(ppc::gdi::dialogBaseUnits(nullptr, &width, &height));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    DeleteObject(dialogFont);
}

// The layer's own: how a face is found on the host.
TEST_F(Text, FacesComeFromFontconfigWhenNoFontIsPinned) {
    ppc::runtime().fontFile.clear();
    const HFONT tahoma = font(-11);
    DrawingBoard board(4, 4, kPaperColour);
    const HGDIOBJ displaced = SelectObject(board.dc(), tahoma);
    EXPECT_GT(textHeight(board.dc()), 0) << "the closest installed sans face";
    SelectObject(board.dc(), displaced);
    DeleteObject(tahoma);
}

// The layer's choice: a font file that cannot be read fails the calls.
TEST_F(Text, AMissingFontFileFailsTheTextCalls) {
    ppc::runtime().fontFile = "/nonexistent/font.ttf";
    const HFONT missing = font(-11);
    DrawingBoard board(4, 4, kPaperColour);
    const HGDIOBJ displaced = SelectObject(board.dc(), missing);
    RECT rect{0, 0, 4, 4};
    SetLastError(0);
    EXPECT_EQ(DrawTextW(board.dc(), u"x", -1, &rect, 0), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    SIZE size{};
    EXPECT_FALSE(GetTextExtentPoint32W(board.dc(), u"x", 1, &size));
    SelectObject(board.dc(), displaced);
    DeleteObject(missing);
}

TEST_F(Text, BadArgumentsAreRefused) {
    DrawingBoard board(4, 4, kPaperColour);
    const HDC dc = board.dc();
    RECT rect{0, 0, 4, 4};
    SIZE size{};
    struct Case {
        const char* call;
        std::function<bool()> failed;
    };
    // clang-format off
    const Case cases[] = {
        {"DrawTextW without text",             [&] { return DrawTextW(dc, nullptr, 3, &rect, 0) == 0; }},
        {"DrawTextW without rectangle",        [&] { return DrawTextW(dc, u"x", 1, nullptr, 0) == 0; }},
        {"DrawTextW count -2",                 [&] { return DrawTextW(dc, u"x", -2, &rect, 0) == 0; }},
        {"GetTextExtentPoint32W without size", [&] { return !GetTextExtentPoint32W(dc, u"x", 1, nullptr); }},
        {"GetTextExtentPoint32W count -1",     [&] { return !GetTextExtentPoint32W(dc, u"x", -1, &size); }},
        {"ExtTextOutW without text",           [&] { return !ExtTextOutW(dc, 0, 0, 0, nullptr, nullptr, 2, nullptr); }},
        {"GetTextMetricsW without metrics",    [&] { return !GetTextMetricsW(dc, nullptr); }},
        {"CreateFontIndirectW without font",   [] { return CreateFontIndirectW(nullptr) == nullptr; }},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        SetLastError(0);
        EXPECT_TRUE(c.failed());
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
}

}  // namespace
