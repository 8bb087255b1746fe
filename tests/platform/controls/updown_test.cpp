// The up-down control: its range and position, its buddy, its steps and their notifications, its look.
// Sources: documented behaviour of the up-down control (UDM_ messages, its buddy, UDN_DELTAPOS and WM_VSCROLL), unless
// a test says otherwise; how it looks, in pixels, is the layer's choice, drawn for the program's screens.
#include <gtest/gtest.h>

#include <commctrl.h>
#include <windows.h>

#include "control_test_fixture.h"
#include "core/utf.h"

namespace control_testing {

namespace {

using Lines = std::vector<std::string>;

constexpr int kBuddyId = 30;
constexpr int kSpinId = 31;
constexpr DWORD kOptionsStyle = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS;

class UpDownTest : public ControlTest {
protected:
    // A field at 40, 20 (60 x 22) and an up-down made just after it, like the Options dialog's pairs.
    void makePair(DWORD style = kOptionsStyle, int low = 6, int high = 9, const char16_t* text = u"7") {
        buddy = makeControl(u"EDIT", text, WS_BORDER | ES_AUTOHSCROLL, 40, 20, 60, 22, kBuddyId);
        spin = makeControl(UPDOWN_CLASSW, u"", style, 100, 20, 16, 22, kSpinId);
        SendMessageW(spin, UDM_SETRANGE, 0, MAKELPARAM(high, low));
        clearNotes();
    }
    void tapHalf(bool upper) {
        const LPARAM at = MAKELPARAM(8, upper ? 3 : 18);
        SendMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(spin, WM_LBUTTONUP, 0, at);
    }
    std::string buddyText() const {
        std::u16string text(16, u'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(buddy, text.data(), 16)));
        return ppc::toUtf8(text);
    }
    static RECT inParent(HWND control) {
        RECT r{};
        GetWindowRect(control, &r);
        OffsetRect(&r, 0, -26);
        return r;
    }
    HWND buddy = nullptr;
    HWND spin = nullptr;
};

std::string rectText(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

TEST_F(UpDownTest, RangeAndPosition) {
    HWND alone = makeControl(UPDOWN_CLASSW, u"", 0, 10, 10, 16, 22, kSpinId);
    EXPECT_EQ(SendMessageW(alone, UDM_GETRANGE, 0, 0), MAKELONG(0, 100)) << "the platform's default: 100 down to 0";
    EXPECT_EQ(SendMessageW(alone, UDM_SETRANGE, 0, MAKELPARAM(9, 6)), 0);
    EXPECT_EQ(SendMessageW(alone, UDM_GETRANGE, 0, 0), MAKELONG(9, 6)) << "upper in the low word, lower in the high";
    EXPECT_EQ(SendMessageW(alone, UDM_SETPOS, 0, MAKELPARAM(8, 0)), 0) << "answers the position it had";
    EXPECT_EQ(SendMessageW(alone, UDM_GETPOS, 0, 0), MAKELONG(8, 0));
    EXPECT_EQ(SendMessageW(alone, UDM_SETPOS, 0, MAKELPARAM(20, 0)), 8);
    EXPECT_EQ(SendMessageW(alone, UDM_GETPOS, 0, 0), MAKELONG(9, 0)) << "kept within the range";
    EXPECT_EQ(SendMessageW(alone, UDM_GETBUDDY, 0, 0), 0);
    EXPECT_EQ(SendMessageW(alone, WM_GETDLGCODE, 0, 0), 0);
}

TEST_F(UpDownTest, TheBuddysNumberIsThePosition) {
    makePair();
    struct Case {
        const char16_t* text;
        LRESULT answer;
    };
    // clang-format off
    const Case cases[] = {
        {u"8",    MAKELONG(8, 0)},
        {u" 6",   MAKELONG(6, 0)},
        {u"",     MAKELONG(0, 1)},
        {u"sept", MAKELONG(0, 1)},
        {u"12",   MAKELONG(0, 1)},
    };
    // clang-format on
    for (const Case& c : cases) {
        SetWindowTextW(buddy, c.text);
        const LRESULT answer = SendMessageW(spin, UDM_GETPOS, 0, 0);
        EXPECT_EQ(HIWORD(answer) != 0, HIWORD(c.answer) != 0) << ppc::toUtf8(c.text);
        if (HIWORD(c.answer) == 0) {
            EXPECT_EQ(LOWORD(answer), LOWORD(c.answer)) << ppc::toUtf8(c.text);
        }
    }
    SendMessageW(spin, UDM_SETPOS, 0, MAKELPARAM(9, 0));
    EXPECT_EQ(buddyText(), "9") << "UDS_SETBUDDYINT writes the position into the buddy";
}

TEST_F(UpDownTest, TheBuddyIsTheControlBeforeItAndNarrowsToMakeRoom) {
    struct Case {
        const char* what;
        DWORD style;
        std::string buddy;
        std::string spin;
    };
    // clang-format off
    const Case cases[] = {
        {"UDS_ALIGNRIGHT", UDS_AUTOBUDDY | UDS_ALIGNRIGHT, "40,20,84,42",  "84,20,100,42"},
        {"UDS_ALIGNLEFT",  UDS_AUTOBUDDY | UDS_ALIGNLEFT,  "56,20,100,42", "40,20,56,42"},
        {"no alignment",   UDS_AUTOBUDDY,                  "40,20,100,42", "100,20,116,42"},
    };
    // clang-format on
    for (const Case& c : cases) {
        makePair(c.style);
        EXPECT_EQ(SendMessageW(spin, UDM_GETBUDDY, 0, 0), reinterpret_cast<LRESULT>(buddy)) << c.what;
        EXPECT_EQ(rectText(inParent(buddy)), c.buddy) << c.what;
        EXPECT_EQ(rectText(inParent(spin)), c.spin) << c.what;
        DestroyWindow(spin);
        DestroyWindow(buddy);
    }
    makePair(0);
    EXPECT_EQ(SendMessageW(spin, UDM_GETBUDDY, 0, 0), 0) << "without UDS_AUTOBUDDY, none";
    EXPECT_EQ(SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0), 0) << "answers the one it had";
    EXPECT_EQ(SendMessageW(spin, UDM_GETBUDDY, 0, 0), reinterpret_cast<LRESULT>(buddy));
}

TEST_F(UpDownTest, StepsFromTheBuddysNumberAndStopAtTheLimits) {
    struct Case {
        const char* what;
        DWORD style;
        int low, high;
        const char16_t* start;
        std::string taps;  // u: the upper half, d: the lower one
        Lines shown;
    };
    const Case cases[] = {
        {"up to the upper limit and no further", kOptionsStyle, 6, 9, u"7", "uuu", {"8", "9", "9"}},
        {"down to the lower limit and no further", kOptionsStyle, 3, 5, u"4", "ddd", {"3", "3", "3"}},
        {"from what was typed", kOptionsStyle, 6, 9, u"6", "u", {"7"}},
        {"a number beyond the range is taken back into it", kOptionsStyle, 6, 9, u"15", "d", {"8"}},
        {"an empty buddy starts from the position, into the range", kOptionsStyle, 6, 9, u"", "u", {"6"}},
        {"UDS_WRAP goes round", kOptionsStyle | UDS_WRAP, 6, 9, u"9", "ud", {"6", "9"}},
        {"a range upside down: up goes toward the upper limit", kOptionsStyle, 9, 6, u"7", "uu", {"6", "6"}},
        {"digits grouped in thousands", kOptionsStyle, 0, 5000, u"999", "u", {"1\u00A0000"}},
        {"UDS_NOTHOUSANDS", kOptionsStyle | UDS_NOTHOUSANDS, 0, 5000, u"1\u00A0234", "u", {"1235"}},
    };
    for (const Case& c : cases) {
        makePair(c.style, c.low, c.high, c.start);
        Lines shown;
        for (char half : c.taps) {
            tapHalf(half == 'u');
            shown.push_back(buddyText());
        }
        EXPECT_EQ(shown, c.shown) << c.what;
        DestroyWindow(spin);
        DestroyWindow(buddy);
    }
}

TEST_F(UpDownTest, AStepTellsTheParentBeforeAndAfter) {
    makePair();
    tapHalf(true);
    EXPECT_EQ(notes(), (Lines{"WM_NOTIFY 31 UDN_DELTAPOS 7 +1", "WM_COMMAND 30 EN_UPDATE", "WM_COMMAND 30 EN_CHANGE",
                              "WM_VSCROLL SB_THUMBPOSITION 8", "WM_VSCROLL SB_ENDSCROLL 8"}));
    clearNotes();
    SetWindowTextW(buddy, u"9");
    clearNotes();
    tapHalf(true);
    EXPECT_EQ(notes(), (Lines{"WM_NOTIFY 31 UDN_DELTAPOS 9 +1", "WM_VSCROLL SB_ENDSCROLL 9"}))
        << "at the limit nothing moves";
    clearNotes();
    notifyAnswer = 1;
    tapHalf(false);
    EXPECT_EQ(notes(), (Lines{"WM_NOTIFY 31 UDN_DELTAPOS 9 -1", "WM_VSCROLL SB_ENDSCROLL 9"}))
        << "the parent refused it";
    EXPECT_EQ(buddyText(), "9");
}

TEST_F(UpDownTest, ArrowKeysInTheBuddyStepIt) {
    makePair();
    SetFocus(buddy);
    SendMessageW(buddy, WM_KEYDOWN, VK_UP, 1);
    EXPECT_EQ(buddyText(), "8");
    SendMessageW(buddy, WM_KEYDOWN, VK_DOWN, 1);
    SendMessageW(buddy, WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(buddyText(), "6");
    SendMessageW(buddy, EM_SETSEL, 0, -1);
    SendMessageW(buddy, WM_CHAR, u'5', 1);
    EXPECT_EQ(buddyText(), "5") << "the rest still reaches the field";
    EXPECT_EQ(SendMessageW(spin, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
    DestroyWindow(spin);
    SendMessageW(buddy, WM_KEYDOWN, VK_UP, 1);
    EXPECT_EQ(buddyText(), "5") << "once the up-down is gone the field has its arrows back";

    HWND plain = makeControl(u"EDIT", u"7", WS_BORDER, 40, 60, 60, 22, 40);
    makeControl(UPDOWN_CLASSW, u"", UDS_AUTOBUDDY | UDS_SETBUDDYINT, 100, 60, 16, 22, 41);
    SendMessageW(plain, WM_KEYDOWN, VK_UP, 1);
    std::u16string text(4, u'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(plain, text.data(), 4)));
    EXPECT_EQ(text, u"7") << "without UDS_ARROWKEYS the arrows stay the field's";
}

TEST_F(UpDownTest, TwoArrowButtonsOneAboveTheOther) {
    makePair();
    paint();
    RECT client{};
    GetClientRect(spin, &client);
    const LONG middle = client.bottom / 2;
    auto rowInk = [&](LONG y) { return pixelsOf(spin, kBlack, RECT{2, y, client.right - 2, y + 1}); };
    // Each half: the widest row of its triangle nearest the middle for the upper one, farthest for the lower.
    int upperTop = 0, upperBottom = 0, lowerTop = 0, lowerBottom = 0;
    for (LONG y = 2; y < middle - 2; ++y) (y < middle / 2 ? upperTop : upperBottom) += rowInk(y);
    for (LONG y = middle + 2; y < client.bottom - 2; ++y)
        (y < middle + (client.bottom - middle) / 2 ? lowerTop : lowerBottom) += rowInk(y);
    EXPECT_LT(upperTop, upperBottom) << "the upper arrow points up";
    EXPECT_GT(lowerTop, lowerBottom) << "the lower arrow points down";
    EXPECT_EQ(pixelsOf(spin, kBlack, RECT{0, 0, client.right, 1}), client.right) << "framed";

    SendMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 3));
    paint();
    EXPECT_GT(pixelsOf(spin, kBlack, RECT{1, 1, client.right - 1, middle - 1}), (client.right - 2) * (middle - 2) / 2)
        << "the pressed half inverted";
    SendMessageW(spin, WM_LBUTTONUP, 0, MAKELPARAM(8, 3));
}

}  // namespace

}  // namespace control_testing
