// The soft input panel's keys: their layout, what each tap types and in which order, and its button.
// Sources: the program's need: the soft input panel of the device the program was made for, its keys typing into the
// focused window as a keyboard would; its layout (AZERTY on the French device, QWERTY on the English one) and its look
// are the layer's choice.
#include <aygshell.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "shell/input_panel.h"
#include "shell_fixture.h"
#include "support/ui_language_for.h"

namespace shell_testing {

namespace {

using ppc::display::tap;
using ppc::shell::PanelKey;
using ppc::shell::panelKeys;
using Lines = std::vector<std::string>;

// The screen point at the centre of the key that types `c` (or of a key of that kind).
POINT keyCentre(PanelKey::Kind kind, char16_t c = 0) {
    for (const PanelKey& key : panelKeys()) {
        if (key.kind == kind && key.character == c) {
            return POINT{(key.rect.left + key.rect.right) / 2,
                         ppc::display::kInputPanelTop + (key.rect.top + key.rect.bottom) / 2};
        }
    }
    ADD_FAILURE() << "no such key";
    return POINT{};
}

ppc::display::ScriptCommand tapKey(PanelKey::Kind kind, char16_t c = 0) {
    const POINT p = keyCentre(kind, c);
    return tap(p.x, p.y);
}

ppc::display::ScriptCommand tapCharacter(char16_t c) {
    return tapKey(PanelKey::Kind::Character, c);
}

void raisePanel() {
    SIPINFO info{};
    info.cbSize = SIPINFO_DEVICE_SIZE;
    info.fdwFlags = SIPF_ON;
    ASSERT_TRUE(SHSipInfo(SPI_SETSIPINFO, 0, &info, 0));
}

// The characters of the row of keys at panel y `top`, from the left.
std::u16string rowAt(int top) {
    std::u16string row;
    for (const PanelKey& key : panelKeys()) {
        if (key.rect.top == top && key.kind == PanelKey::Kind::Character) row.push_back(key.character);
    }
    return row;
}

TEST(PanelKeys, FiveRowsFillTheStripWithoutOverlapAndHoldEveryDigitAndLetter) {
    for (ppc::UiLanguage language : {ppc::UiLanguage::French, ppc::UiLanguage::English}) {
        testing_support::UiLanguageFor device(language);
        SCOPED_TRACE(language == ppc::UiLanguage::English ? "English" : "French");
        const auto& keys = panelKeys();
        int area = 0;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const RECT& r = keys[i].rect;
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 240 && r.bottom <= ppc::display::kInputPanelHeight)
                << i;
            area += (r.right - r.left) * (r.bottom - r.top);
            for (std::size_t j = i + 1; j < keys.size(); ++j) {
                RECT both{};
                EXPECT_FALSE(IntersectRect(&both, &r, &keys[j].rect)) << i << " and " << j;
            }
        }
        EXPECT_EQ(area, 240 * ppc::display::kInputPanelHeight) << "no gaps";
        for (char16_t c : std::u16string(u"0123456789abcdefghijklmnopqrstuvwxyz ")) {
            EXPECT_EQ(std::count_if(keys.begin(), keys.end(), [c](const PanelKey& k) { return k.character == c; }), 1)
                << static_cast<char>(c);
        }
        for (PanelKey::Kind kind : {PanelKey::Kind::Backspace, PanelKey::Kind::Enter, PanelKey::Kind::Shift}) {
            EXPECT_EQ(std::count_if(keys.begin(), keys.end(), [kind](const PanelKey& k) { return k.kind == kind; }), 1);
        }
    }
}

TEST(PanelKeys, TheFrenchDeviceHasAnAzertyKeyboardTheEnglishOneAQwerty) {
    EXPECT_EQ(rowAt(16).substr(0, 6), u"azerty");
    EXPECT_EQ(rowAt(32).substr(0, 1), u"q");
    testing_support::UiLanguageFor english(ppc::UiLanguage::English);
    EXPECT_EQ(rowAt(16).substr(0, 6), u"qwerty");
    EXPECT_EQ(rowAt(32).substr(0, 1), u"a");
    EXPECT_EQ(rowAt(48).substr(0, 1), u"z");
}

TEST_F(ShellTest, KeysReachTheFocusedWindowAsAKeyboardsWouldAndTheFocusStays) {
    openScreen({
        tapCharacter(u'4'),
        tapCharacter(u'2'),
        tapKey(PanelKey::Kind::Backspace),
        tapCharacter(u' '),
        tapKey(PanelKey::Kind::Enter),
        tapKey(PanelKey::Kind::Shift),
        tapCharacter(u'é'),
        tapCharacter(u'a'),
    });
    const HWND main = makeWindow("main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    const HWND field = makeWindow("field", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, main);
    SetFocus(field);
    raisePanel();
    clearNotes();
    HWND focusAtEnd = nullptr, activeAtEnd = nullptr;
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
        if (message.message == WM_CHAR) {
            focusAtEnd = GetFocus();
            activeAtEnd = GetActiveWindow();
        }
    }
    EXPECT_EQ(notes({WM_CHAR, WM_KEYDOWN, WM_KEYUP}), (Lines{
                                                          "field WM_CHAR 4",
                                                          "field WM_CHAR 2",
                                                          "field WM_KEYDOWN 8",
                                                          "field WM_CHAR \b",
                                                          "field WM_KEYUP 8",
                                                          "field WM_CHAR  ",
                                                          "field WM_KEYDOWN 13",
                                                          "field WM_CHAR \r",
                                                          "field WM_KEYUP 13",
                                                          "field WM_CHAR É",
                                                          "field WM_CHAR a",
                                                      }))
        << "shift holds for one letter";
    EXPECT_EQ(focusAtEnd, field);
    EXPECT_EQ(activeAtEnd, main);
}

TEST_F(ShellTest, AKeyShowsPressedWhileTheStylusIsOnItAndTypesOnlyIfItComesUpThere) {
    openScreen();
    makeWindow("main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    raisePanel();
    pump();
    HWND panel = nullptr;
    for (HWND w = GetWindow(GetActiveWindow(), GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT)) {
        RECT r = windowRect(w);
        if (r.top == ppc::display::kInputPanelTop && IsWindowVisible(w)) panel = w;
    }
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(screenPixel(3, 217), 0xFFFFFFu) << "the key 1 at rest";
    clearNotes();
    SendMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 8));
    pump();
    EXPECT_EQ(screenPixel(3, 217), 0x000000u) << "pressed: black";
    SendMessageW(panel, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 8));
    pump();
    EXPECT_EQ(screenPixel(3, 217), 0xFFFFFFu) << "slid onto the next key";
    SendMessageW(panel, WM_LBUTTONUP, 0, MAKELPARAM(30, 8));
    pump();
    EXPECT_EQ(notes({WM_CHAR}), Lines{}) << "neither key typed";
}

TEST_F(ShellTest, ThePanelsButtonRaisesAndLowersIt) {
    std::vector<bool> seen;
    auto look = [&] {
        SIPINFO info{};
        info.cbSize = SIPINFO_DEVICE_SIZE;
        SHSipInfo(SPI_GETSIPINFO, 0, &info, 0);
        seen.push_back((info.fdwFlags & SIPF_ON) != 0);
    };
    openScreen(
        {ppc::display::call(look), tap(224, 307), ppc::display::call(look), tap(224, 307), ppc::display::call(look)});
    makeWindow("main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    clearNotes();
    runUntilQuit();
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(notes({WM_SETTINGCHANGE}), (Lines{"main WM_SETTINGCHANGE 224", "main WM_SETTINGCHANGE 224"}));
}

}  // namespace

}  // namespace shell_testing
