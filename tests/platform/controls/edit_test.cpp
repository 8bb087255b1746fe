// The EDIT control: typing and keys, its notifications, EM_* messages, and the field as it is seen.
// Sources: documented behaviour of the EDIT class (EM_ messages, EN_ notifications, the keys), unless a test says
// otherwise; how it looks, in pixels, is the layer's choice, drawn for the program's screens.
#include <gtest/gtest.h>

#include <windows.h>

#include "control_test_fixture.h"
#include "core/utf.h"

namespace control_testing {

namespace {

using Lines = std::vector<std::string>;

constexpr int kEditId = 7;

class EditTest : public ControlTest {
protected:
    HWND field(DWORD style = WS_BORDER | ES_AUTOHSCROLL, const char16_t* text = u"", int width = 60) {
        HWND made = makeControl(u"EDIT", text, style, 20, 20, width, 22, kEditId);
        SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FONT)), FALSE);
        return made;
    }
    static std::u16string text(HWND edit) {
        std::u16string out(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, u'\0');
        out.resize(static_cast<std::size_t>(GetWindowTextW(edit, out.data(), static_cast<int>(out.size()))));
        return out;
    }
    static void type(HWND edit, std::u16string_view characters) {
        for (char16_t c : characters) SendMessageW(edit, WM_CHAR, c, 1);
    }
    static void press(HWND edit, WPARAM key) { SendMessageW(edit, WM_KEYDOWN, key, 1); }
    static std::pair<DWORD, DWORD> selection(HWND edit) {
        DWORD start = 99, end = 99;
        const auto both = static_cast<DWORD>(
            SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end)));
        EXPECT_EQ(both, static_cast<DWORD>(MAKELONG(start, end)));
        return {start, end};
    }
    static int widthOf(HWND edit, const std::u16string& s) {
        HDC dc = GetDC(edit);
        HGDIOBJ previous = SelectObject(dc, GetStockObject(SYSTEM_FONT));
        SIZE size{};
        GetTextExtentPoint32W(dc, s.c_str(), static_cast<int>(s.size()), &size);
        SelectObject(dc, previous);
        ReleaseDC(edit, dc);
        return size.cx;
    }
    // The client area's pixels, row by row.
    static std::vector<std::uint32_t> clientPixels(HWND edit) {
        RECT client{};
        GetClientRect(edit, &client);
        POINT origin{0, 0};
        ClientToScreen(edit, &origin);
        std::vector<std::uint32_t> pixels;
        for (LONG y = 0; y < client.bottom; ++y)
            for (LONG x = 0; x < client.right; ++x) pixels.push_back(screenPixel(origin.x + x, origin.y + y));
        return pixels;
    }
    // The client column of a black vertical run as tall as a line: the caret.
    static std::vector<int> caretColumns(HWND edit) {
        RECT client{};
        GetClientRect(edit, &client);
        POINT origin{0, 0};
        ClientToScreen(edit, &origin);
        std::vector<int> columns;
        for (LONG x = 0; x < client.right; ++x) {
            int run = 0, longest = 0;
            for (LONG y = 0; y < client.bottom; ++y) {
                run = screenPixel(origin.x + x, origin.y + y) == kBlack ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            if (longest >= 12) columns.push_back(static_cast<int>(x));
        }
        return columns;
    }
};

TEST_F(EditTest, TypingAndItsNotificationsInOrder) {
    HWND edit = field();
    SetFocus(edit);
    type(edit, u"42");
    press(edit, VK_LEFT);
    SetWindowTextW(edit, u"9");
    SetFocus(parent());
    EXPECT_EQ(notes(), (Lines{"WM_COMMAND 7 EN_SETFOCUS", "WM_COMMAND 7 EN_UPDATE", "WM_COMMAND 7 EN_CHANGE",
                              "WM_COMMAND 7 EN_UPDATE", "WM_COMMAND 7 EN_CHANGE", "WM_COMMAND 7 EN_UPDATE",
                              "WM_COMMAND 7 EN_CHANGE", "WM_COMMAND 7 EN_KILLFOCUS"}))
        << "two characters, a key that moves the caret only, a new text, the focus gone";
    EXPECT_EQ(text(edit), u"9");
}

TEST_F(EditTest, WhatTheKeysAndCharactersDo) {
    struct Case {
        const char* what;
        DWORD style;
        const char16_t* start;
        std::function<void(HWND)> act;
        const char16_t* text;
        std::pair<DWORD, DWORD> selected;
    };
    auto keys = [](std::vector<WPARAM> list) {
        return [list](HWND edit) {
            for (WPARAM k : list) press(edit, k);
        };
    };
    const Case cases[] = {
        {"typed at the caret", ES_AUTOHSCROLL, u"", [](HWND e) { type(e, u"ab"); }, u"ab", {2, 2}},
        {"backspace as a typed character",
         ES_AUTOHSCROLL,
         u"abc",
         [](HWND e) {
             press(e, VK_END);
             type(e, u"\b");
         },
         u"ab",
         {2, 2}},
        {"delete erases after the caret", ES_AUTOHSCROLL, u"abc", keys({VK_HOME, VK_DELETE}), u"bc", {0, 0}},
        {"left, right, home and end move the caret",
         ES_AUTOHSCROLL,
         u"abc",
         keys({VK_END, VK_LEFT, VK_LEFT, VK_RIGHT}),
         u"abc",
         {2, 2}},
        {"up and down move it as left and right",
         ES_AUTOHSCROLL,
         u"abc",
         keys({VK_END, VK_UP, VK_UP, VK_DOWN}),
         u"abc",
         {2, 2}},
        {"control characters are not typed",
         ES_AUTOHSCROLL,
         u"",
         [](HWND e) {
             type(e,
                  u"\r\t\x1B"
                  u"a");
         },
         u"a",
         {1, 1}},
        {"ES_NUMBER takes digits only",
         ES_AUTOHSCROLL | ES_NUMBER,
         u"",
         [](HWND e) { type(e, u"1a2-"); },
         u"12",
         {2, 2}},
        {"ES_READONLY takes nothing",
         ES_AUTOHSCROLL | ES_READONLY,
         u"abc",
         [](HWND e) {
             type(e, u"x\b");
             press(e, VK_DELETE);
         },
         u"abc",
         {0, 0}},
        {"EM_REPLACESEL replaces the selection",
         ES_AUTOHSCROLL,
         u"abcd",
         [](HWND e) {
             SendMessageW(e, EM_SETSEL, 1, 3);
             SendMessageW(e, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(u"XYZ"));
         },
         u"aXYZd",
         {4, 4}},
        {"EM_LIMITTEXT stops typing, not WM_SETTEXT",
         ES_AUTOHSCROLL,
         u"",
         [](HWND e) {
             SendMessageW(e, EM_LIMITTEXT, 2, 0);
             type(e, u"123");
             SetWindowTextW(e, u"45678");
         },
         u"45678",
         {0, 0}},
    };
    for (const Case& c : cases) {
        HWND edit = field(WS_BORDER | c.style, c.start, 50);
        c.act(edit);
        EXPECT_EQ(ppc::toUtf8(text(edit)), ppc::toUtf8(c.text)) << c.what;
        EXPECT_EQ(selection(edit), c.selected) << c.what;
        DestroyWindow(edit);
    }
}

TEST_F(EditTest, WithoutAutoScrollTheLineHoldsWhatTheWidthShows) {
    HWND edit = field(WS_BORDER, u"", 50);
    type(edit, u"WWWWWWWWWWWWWWWWWWWW");
    const std::u16string held = text(edit);
    RECT client{};
    GetClientRect(edit, &client);
    const int room = client.right - 2 - 1;  // the margins, and a column for the caret
    EXPECT_LE(widthOf(edit, held), room);
    EXPECT_GT(widthOf(edit, held + u"W"), room);
}

TEST_F(EditTest, TextMessagesAndTheDialogCode) {
    HWND edit = field(WS_BORDER, u"quarante");
    WCHAR shortBuffer[4] = {};
    EXPECT_EQ(SendMessageW(edit, WM_GETTEXT, 4, reinterpret_cast<LPARAM>(shortBuffer)), 3);
    EXPECT_EQ(std::u16string(shortBuffer), u"qua");
    EXPECT_EQ(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0), 8);
    EXPECT_EQ(SendMessageW(edit, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
    EXPECT_EQ(SendMessageW(edit, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(GetStockObject(SYSTEM_FONT)));
    EXPECT_EQ(SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"x")), TRUE);
    EXPECT_EQ(selection(edit), (std::pair<DWORD, DWORD>{0, 0})) << "a new text puts the caret at its start";
}

// The layer's choice: the caret goes to the gap nearest the tap.
TEST_F(EditTest, ATapPlacesTheCaretAtTheNearestGap) {
    HWND edit = field(WS_BORDER | ES_AUTOHSCROLL, u"12345");
    const int afterTwo = 1 + widthOf(edit, u"12");
    SendMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(afterTwo + 1, 8));
    SendMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(afterTwo + 1, 8));
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(selection(edit), (std::pair<DWORD, DWORD>{2, 2}));
    SendMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 8));
    SendMessageW(edit, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 8));
    SendMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(200, 8));
    EXPECT_EQ(selection(edit), (std::pair<DWORD, DWORD>{0, 5})) << "dragged across: selected";
}

TEST_F(EditTest, TheFieldAsItIsSeen) {
    HWND edit = field(WS_BORDER | ES_AUTOHSCROLL, u"", 60);
    SetFocus(edit);
    paint();
    RECT frame{};
    GetWindowRect(edit, &frame);
    EXPECT_EQ(screenPixel(frame.left, frame.top + 5), kBlack) << "the one-pixel frame";
    EXPECT_EQ(screenPixel(frame.left + 1, frame.top + 5), kWhite) << "the white inside";
    EXPECT_EQ(caretColumns(edit), std::vector<int>{1}) << "the caret, steady, at the margin";

    type(edit, u"88");
    paint();
    EXPECT_EQ(caretColumns(edit), std::vector<int>{1 + widthOf(edit, u"88")}) << "the caret after the digits";
    EXPECT_GT(darkPixelsOf(edit), 13 + 20) << "the digits' ink beside the caret";

    SendMessageW(edit, EM_SETSEL, 0, -1);
    paint();
    EXPECT_GT(pixelsOf(edit, sysPixel(COLOR_HIGHLIGHT)), 30) << "the selection, highlighted";
    SetFocus(parent());
    paint();
    EXPECT_EQ(pixelsOf(edit, sysPixel(COLOR_HIGHLIGHT)), 0) << "shown only while focused";
    EXPECT_TRUE(caretColumns(edit).empty()) << "no caret without the focus";
    EXPECT_EQ(notes().front(), "WM_COMMAND 7 EN_SETFOCUS");
    EXPECT_NE(std::find(notes().begin(), notes().end(), "WM_CTLCOLOREDIT"), notes().end())
        << "the parent gave its colours";
}

TEST_F(EditTest, ALongLineScrollsToKeepTheCaretInView) {
    HWND edit = field(WS_BORDER | ES_AUTOHSCROLL, u"", 40);
    SetFocus(edit);
    type(edit, u"1234567890123");
    paint();
    RECT client{};
    GetClientRect(edit, &client);
    const std::vector<int> atEnd = caretColumns(edit);
    ASSERT_EQ(atEnd.size(), 1u);
    EXPECT_GE(atEnd[0], client.right - 3) << "the caret at the right edge, the start scrolled out";
    press(edit, VK_HOME);
    paint();
    EXPECT_EQ(caretColumns(edit), std::vector<int>{1}) << "back at the start";
}

// Twenty thousand characters typed one by one, shown as they come: the field shows what a field
// holding only the line's end shows, and a tap or Home finds its place as there.
TEST_F(EditTest, AVeryLongLineTypedShowsAndTapsAsItsShortEnd) {
    std::u16string ten = u"1234567890";
    std::u16string line;
    for (int i = 0; i < 2000; ++i) line += ten;
    HWND longField = field(WS_BORDER | ES_AUTOHSCROLL, u"", 60);
    SendMessageW(longField, EM_LIMITTEXT, 0, 0);
    SetFocus(longField);
    for (std::size_t typed = 0; typed < line.size(); typed += ten.size()) {
        type(longField, ten);
        paint();
    }
    ASSERT_EQ(text(longField), line);
    const std::vector<std::uint32_t> longEnd = clientPixels(longField);

    HWND shortField = makeControl(u"EDIT", u"", WS_BORDER | ES_AUTOHSCROLL, 100, 20, 60, 22, kEditId + 1);
    SendMessageW(shortField, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FONT)), FALSE);
    SetFocus(shortField);
    type(shortField, ten + ten + ten);
    paint();
    EXPECT_EQ(clientPixels(shortField), longEnd) << "the end of the line, the caret after it";

    // A tap in the middle of each lands as far from each line's end.
    const LPARAM middle = MAKELPARAM(30, 10);
    SendMessageW(shortField, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    SendMessageW(shortField, WM_LBUTTONUP, 0, middle);
    SetFocus(longField);
    SendMessageW(longField, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    SendMessageW(longField, WM_LBUTTONUP, 0, middle);
    EXPECT_EQ(line.size() - selection(longField).first, 3 * ten.size() - selection(shortField).first);

    press(longField, VK_HOME);
    paint();
    const std::vector<std::uint32_t> longStart = clientPixels(longField);
    SetFocus(shortField);
    press(shortField, VK_HOME);
    paint();
    EXPECT_EQ(clientPixels(shortField), longStart) << "the start of the line, the caret before it";
}

}  // namespace

}  // namespace control_testing
