// MessageBoxW: its answers to presses, keys and closes, its place, and its owner while it is open.
// Sources: documented behaviour, unless a test says otherwise; an error code that the call's documentation does not
// name is the layer's choice, the system code that means that failure.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <utility>

#include "core/faults.h"
#include "core/utf.h"
#include "support/ui_language_for.h"
#include "user/layer_windows.h"
#include "window_test_fixture.h"

namespace user_testing {

namespace {

using namespace ppc::display;
using Lines = std::vector<std::string>;

class MessageBoxTest : public WindowLayerTest {
protected:
    void TearDown() override {
        ppc::faults::clear();
        WindowLayerTest::TearDown();
    }
};

struct AnswerCase {
    const char* what;
    UINT type;
    std::vector<ScriptCommand> script;
    int expected;
};

// Documented: each button's answer, Enter on the default, Escape as Cancel or on an OK box as OK. The program's need:
// a close request gives the safest answer (Cancel, No, Abort, OK), so that no game is lost.
TEST_F(MessageBoxTest, AnswersToPressesKeysAndCloses) {
    // clang-format off
    const AnswerCase cases[] = {
        {"press Oui",                          MB_YESNO | MB_ICONQUESTION,    {press(u"Oui")},                 IDYES},
        {"press Non",                          MB_YESNO | MB_ICONQUESTION,    {press(u"Non")},                 IDNO},
        {"Enter presses the first button",     MB_YESNO,                      {key(VK_RETURN)},                IDYES},
        {"Enter presses the chosen default",   MB_YESNO | MB_DEFBUTTON2,      {key(VK_RETURN)},                IDNO},
        {"Tab moves to the next button",       MB_YESNO,                      {key(VK_TAB), key(VK_RETURN)},   IDNO},
        {"Escape does nothing without Cancel", MB_YESNO,                      {key(VK_ESCAPE), press(u"Oui")}, IDYES},
        {"Escape answers an OK box",           MB_OK | MB_ICONEXCLAMATION,    {key(VK_ESCAPE)},                IDOK},
        {"Escape is Cancel",                   MB_OKCANCEL,                   {key(VK_ESCAPE)},                IDCANCEL},
        {"press Réessayer",                    MB_ABORTRETRYIGNORE,           {press(u"Réessayer")},           IDRETRY},
        {"press Annuler",                      MB_YESNOCANCEL,                {press(u"Annuler")},             IDCANCEL},
        {"a close answers a yes/no box No",    MB_YESNO,                      {closeRequest()},                IDNO},
        {"a close answers an OK box OK",       MB_OK | MB_ICONINFORMATION,    {closeRequest()},                IDOK},
        {"a close cancels",                    MB_YESNOCANCEL,                {closeRequest()},                IDCANCEL},
        {"a close aborts",                     MB_ABORTRETRYIGNORE,           {closeRequest()},                IDABORT},
        {"the end of the script is a close",   MB_RETRYCANCEL | MB_ICONERROR, {},                              IDCANCEL},
    };
    // clang-format on
    for (const AnswerCase& c : cases) {
        openScreen(c.script);
        EXPECT_EQ(MessageBoxW(nullptr, u"Abandonner la partie en cours ?", u"Vornik", c.type), c.expected) << c.what;
        restartLayer();
    }
}

// The labels of the box's buttons drawn as the default, with its two-pixel frame.
Lines drawnAsDefault() {
    Lines labels;
    for (HWND child = GetWindow(GetActiveWindow(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!drawnAsDefaultButton(child)) continue;
        WCHAR text[32] = {};
        GetWindowTextW(child, text, 32);
        labels.push_back(ppc::toUtf8(text));
    }
    return labels;
}

// The default's frame follows the focus among the buttons, and Enter presses the button so drawn.
// Documented: MB_DEFBUTTONn, Tab and the arrows move the focus, Enter presses the focused button. The layer's choice:
// the default's look, a two-pixel frame.
TEST_F(MessageBoxTest, TheDefaultFrameFollowsTheFocusAndEnterPressesTheButtonItMarks) {
    const struct {
        const char* what;
        UINT type;
        std::vector<ScriptCommand> keys;
        Lines drawn;
        int answer;
    } cases[] = {
        {"the first button at first", MB_YESNO | MB_ICONQUESTION, {}, {"Oui"}, IDYES},
        {"Tab moves it to Non", MB_YESNO | MB_ICONQUESTION, {key(VK_TAB)}, {"Non"}, IDNO},
        {"the chosen default at first", MB_YESNO | MB_DEFBUTTON2, {}, {"Non"}, IDNO},
        {"Tab goes round to Oui", MB_YESNO | MB_DEFBUTTON2, {key(VK_TAB)}, {"Oui"}, IDYES},
        {"the arrows move it", MB_YESNOCANCEL, {key(VK_RIGHT), key(VK_RIGHT)}, {"Annuler"}, IDCANCEL},
        {"Shift+Tab moves it back", MB_YESNOCANCEL | MB_DEFBUTTON3, {key(VK_TAB, true)}, {"Non"}, IDNO},
    };
    for (const auto& c : cases) {
        Lines drawn;
        std::vector<ScriptCommand> script = c.keys;
        script.push_back(call([&] { drawn = drawnAsDefault(); }));
        script.push_back(key(VK_RETURN));
        openScreen(script);
        EXPECT_EQ(MessageBoxW(nullptr, u"Abandonner la partie en cours ?", u"Vornik", c.type), c.answer) << c.what;
        EXPECT_EQ(drawn, c.drawn) << c.what;
        restartLayer();
    }
}

// The box's buttons, logging what the focus and the default's frame do to them.
Lines g_buttonLog;
std::map<HWND, WNDPROC> g_buttonProcedures;
std::map<HWND, std::string> g_buttonNames;

LRESULT CALLBACK loggingButton(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    const std::string& name = g_buttonNames[button];
    if (message == WM_SETFOCUS || message == WM_KILLFOCUS) g_buttonLog.push_back(name + " " + messageName(message));
    if (message == BM_SETSTYLE) {
        g_buttonLog.push_back(name + (wParam == BS_DEFPUSHBUTTON ? " BS_DEFPUSHBUTTON" : " BS_PUSHBUTTON"));
    }
    return CallWindowProcW(g_buttonProcedures[button], button, message, wParam, lParam);
}

// The layer's choice: each BM_SETSTYLE after the focus messages, the old button's first.
TEST_F(MessageBoxTest, TheFrameLeavesTheButtonThatLosesTheFocusThenReachesTheOneThatGainsIt) {
    g_buttonLog.clear();
    g_buttonProcedures.clear();
    g_buttonNames.clear();
    Lines afterTab, afterTabAgain;
    openScreen({call([] {
                    for (HWND b = GetWindow(GetActiveWindow(), GW_CHILD); b; b = GetWindow(b, GW_HWNDNEXT)) {
                        WCHAR text[32] = {};
                        GetWindowTextW(b, text, 32);
                        g_buttonNames[b] = ppc::toUtf8(text);
                        g_buttonProcedures[b] = ppc::user::replaceWindowProcedure(b, loggingButton);
                    }
                }),
                key(VK_TAB), call([&] { afterTab = std::exchange(g_buttonLog, {}); }), key(VK_TAB),
                call([&] { afterTabAgain = std::exchange(g_buttonLog, {}); }), press(u"Oui")});
    EXPECT_EQ(MessageBoxW(nullptr, u"Abandonner ?", u"Vornik", MB_YESNO), IDYES);
    EXPECT_EQ(afterTab, (Lines{"Oui WM_KILLFOCUS", "Non WM_SETFOCUS", "Oui BS_PUSHBUTTON", "Non BS_DEFPUSHBUTTON"}));
    EXPECT_EQ(afterTabAgain,
              (Lines{"Non WM_KILLFOCUS", "Oui WM_SETFOCUS", "Non BS_PUSHBUTTON", "Oui BS_DEFPUSHBUTTON"}));
}

// The words of the box, as its buttons and its caption show them and a press finds them.
// Documented: a box without a caption is titled Error. The program's need: the French device's words for the buttons
// and that caption.
TEST_F(MessageBoxTest, TheButtonsAndTheDefaultCaptionSpeakTheDevicesLanguage) {
    using ppc::UiLanguage;
    constexpr UiLanguage FRENCH = UiLanguage::French, ENGLISH = UiLanguage::English;
    // clang-format off
    const struct {
        UiLanguage language;
        UINT type;
        Lines labels;
        const char16_t* pressed;
        int answer;
        const char16_t* caption;  // when none is given
    } cases[] = {
        {FRENCH,  MB_OK,               {"OK"},                                 u"OK",      IDOK,     u"Erreur"},
        {FRENCH,  MB_YESNO,            {"Oui", "Non"},                         u"Non",     IDNO,     u"Erreur"},
        {FRENCH,  MB_YESNOCANCEL,      {"Oui", "Non", "Annuler"},              u"Annuler", IDCANCEL, u"Erreur"},
        {FRENCH,  MB_ABORTRETRYIGNORE, {"Abandonner", "Réessayer", "Ignorer"}, u"Ignorer", IDIGNORE, u"Erreur"},
        {ENGLISH, MB_OK,               {"OK"},                                 u"OK",      IDOK,     u"Error"},
        {ENGLISH, MB_YESNO,            {"Yes", "No"},                          u"Yes",     IDYES,    u"Error"},
        {ENGLISH, MB_OKCANCEL,         {"OK", "Cancel"},                       u"Cancel",  IDCANCEL, u"Error"},
        {ENGLISH, MB_YESNOCANCEL,      {"Yes", "No", "Cancel"},                u"No",      IDNO,     u"Error"},
        {ENGLISH, MB_ABORTRETRYIGNORE, {"Abort", "Retry", "Ignore"},           u"Retry",   IDRETRY,  u"Error"},
        {ENGLISH, MB_RETRYCANCEL,      {"Retry", "Cancel"},                    u"Retry",   IDRETRY,  u"Error"},
    };
    // clang-format on
    for (const auto& c : cases) {
        testing_support::UiLanguageFor language(c.language);
        Lines labels;
        std::u16string caption;
        openScreen({call([&] {
                        HWND box = GetActiveWindow();
                        WCHAR text[32] = {};
                        GetWindowTextW(box, text, 32);
                        caption = text;
                        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                            GetWindowTextW(child, text, 32);
                            labels.push_back(ppc::toUtf8(text));
                        }
                    }),
                    press(c.pressed)});
        EXPECT_EQ(MessageBoxW(nullptr, u"?", nullptr, c.type), c.answer) << ppc::toUtf8(c.pressed);
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(caption, c.caption);
        restartLayer();
    }
}

// The layer's choice: the box centred in the work area.
TEST_F(MessageBoxTest, TheBoxIsCentredInTheWorkAreaAndActiveWithItsCaption) {
    HWND box = nullptr;
    RECT place{};
    std::u16string title(16, u'\0');
    openScreen({call([&] {
        box = GetActiveWindow();
        GetWindowRect(box, &place);
        title.resize(static_cast<std::size_t>(GetWindowTextW(box, title.data(), 16)));
    })});
    MessageBoxW(nullptr, u"Vous avez gagné", u"Vornik", MB_OK);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(title, u"Vornik");
    EXPECT_EQ(place.left, 240 - place.right) << "centred across";
    EXPECT_EQ(place.top - 26, 294 - place.bottom) << "centred in the work area";
    EXPECT_FALSE(IsWindow(box)) << "gone once answered";
}

TEST_F(MessageBoxTest, TheOwnerIsDisabledWhileOpenButStillPaints) {
    HWND main = nullptr;
    bool disabledInside = false;
    bool paintedInside = false;
    openScreen({call([&] {
                    disabledInside = !IsWindowEnabled(main);
                    clearLog();
                    InvalidateRect(main, nullptr, TRUE);
                }),
                tap(5, 100), call([&] { paintedInside = !logged({WM_PAINT}).empty(); }), press(u"OK")});
    main = makeWindow("main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    pumpPending();
    EXPECT_EQ(MessageBoxW(main, u"Vous avez perdu", u"Vornik", MB_OK), IDOK);
    EXPECT_TRUE(disabledInside);
    EXPECT_TRUE(paintedInside);
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(GetActiveWindow(), main) << "activation goes back to the owner";
}

TEST_F(MessageBoxTest, TheWindowBeneathIsPaintedAgainWhereTheBoxWas) {
    RECT painted{};
    openScreen({press(u"Oui")});
    HWND main = makeWindow("main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    pumpPending();
    RECT boxRect{};
    overrideMessages([&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (window == main && message == WM_PAINT) GetUpdateRect(window, &painted, FALSE);
        if (message == WM_ACTIVATE && window == main) {
            if (HWND box = GetActiveWindow(); box && box != main) GetWindowRect(box, &boxRect);
        }
        return std::nullopt;
    });
    EXPECT_EQ(MessageBoxW(main, u"Abandonner ?", u"Vornik", MB_YESNO | MB_ICONQUESTION), IDYES);
    clearLog();
    pumpPending();
    EXPECT_EQ(logged({WM_PAINT, WM_ERASEBKGND}), (Lines{"main WM_PAINT", "main WM_ERASEBKGND"}));
    OffsetRect(&boxRect, 0, -26);
    EXPECT_TRUE(EqualRect(&painted, &boxRect))
        << painted.left << "," << painted.top << "," << painted.right << "," << painted.bottom;
}

struct BoxFailure {
    const char* what;
    UINT type;
    bool staleOwner;
    const char* fault;
    DWORD error;
};

TEST_F(MessageBoxTest, FailuresAnswerZeroWithTheirError) {
    openScreen();
    HWND stale = makeWindow("stale", 0, 0, 0, 10, 10);
    DestroyWindow(stale);
    // clang-format off
    const BoxFailure cases[] = {
        {"an unknown button set", 0x0000000F, false, "",              ERROR_INVALID_PARAMETER},
        {"a stale owner",         MB_OK,      true,  "",              ERROR_INVALID_WINDOW_HANDLE},
        {"the fault point",       MB_OK,      false, "MessageBoxW=8", 8},
    };
    // clang-format on
    for (const BoxFailure& c : cases) {
        ASSERT_TRUE(ppc::faults::configure(c.fault));
        SetLastError(0);
        EXPECT_EQ(MessageBoxW(c.staleOwner ? stale : nullptr, u"x", u"y", c.type), 0) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
}

}  // namespace

}  // namespace user_testing
