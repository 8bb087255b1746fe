// The dialog manager: how a dialog is made, focused, driven by keys, ended, closed and placed.
// Sources: documented behaviour, unless a test says otherwise; an error code that the call's documentation does not
// name is the layer's choice, the system code that means that failure.
#include <gtest/gtest.h>

#include <windows.h>

#include "core/faults.h"
#include "core/utf.h"
#include "dialog_test_fixture.h"
#include "user/layer_windows.h"

namespace dialog_testing {

namespace {

using namespace ppc::display;
using Lines = std::vector<std::string>;

// A template item of the fixture's logging window class, named by its title.
ItemShape loggedItem(const std::u16string& name, DWORD extra) {
    // The title doubles as the name in the recorded lines. `extra` carries WS_TABSTOP when the
    // item should be able to take the initial focus.
    ItemShape item;
    item.style = WS_CHILD | WS_VISIBLE | extra;
    item.windowClass = std::u16string(u"LoggedWindow");
    item.title = name;
    return item;
}

DialogShape withItems(std::vector<ItemShape> items) {
    DialogShape shape;
    shape.items = std::move(items);
    return shape;
}

// Asks for the focus at the moment of the call, so it is meant for script steps that run while the
// dialog is up.
int focusedId() {
    return GetDlgCtrlID(GetFocus());
}

// Documented: WM_SETFONT to the dialog and each control as it is made, then WM_INITDIALOG with the first control that
// takes the focus and the init parameter, before the dialog shows. The layer's choice: the focus set before
// WM_SHOWWINDOW.
TEST_F(DialogTest, ADialogIsMadeInThePlatformsOrder) {
    std::vector<std::string> order;
    overrideMessages([&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CREATE || message == WM_SETFONT || message == WM_SETFOCUS) {
            order.push_back(nameOf(window) + " " + dialogMessageName(message));
        }
        // An empty answer lets the window go on with its normal handling; the override merely
        // listens.
        return std::nullopt;
    });
    HWND firstFocus = nullptr;
    handle([&](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<BOOL> {
        if (message == WM_SETFONT || message == WM_INITDIALOG || message == WM_SHOWWINDOW || message == WM_COMMAND) {
            order.push_back("dialog " + dialogMessageName(message));
        }
        if (message == WM_INITDIALOG) {
            // Kept as a handle and named after the run. The label comes first in the template but
            // has no WS_TABSTOP, so the field is expected.
            firstFocus = reinterpret_cast<HWND>(wParam);
            EXPECT_EQ(lParam, 1234) << "the init parameter";
            EXPECT_FALSE(IsWindowVisible(dialog)) << "shown only once initialised";
            // TRUE asks the dialog manager to set the focus itself, which is why the field's
            // WM_SETFOCUS follows WM_INITDIALOG and precedes WM_SHOWWINDOW in the list.
            return TRUE;
        }
        return std::nullopt;
    });
    // The close request supplies the last line of the expected order: it reaches the procedure as
    // WM_COMMAND, and the dialog then ends with IDCANCEL.
    const INT_PTR result = runDialog(withItems({loggedItem(u"label", 0), loggedItem(u"field", WS_TABSTOP)}),
                                     {closeRequest()}, nullptr, 1234);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(order,
              (Lines{"dialog WM_SETFONT", "label WM_CREATE", "label WM_SETFONT", "field WM_CREATE", "field WM_SETFONT",
                     "dialog WM_INITDIALOG", "field WM_SETFOCUS", "dialog WM_SHOWWINDOW", "dialog WM_COMMAND"}));
    EXPECT_EQ(nameOf(firstFocus), "field") << "wParam: the first control that takes the focus";
}

// Documented: TRUE gives the focus to WM_INITDIALOG's control, FALSE leaves the procedure's. The layer's choice: after
// FALSE with no focus set, the activation gives it to the first tab stop.
TEST_F(DialogTest, TheFocusGoesToTheFirstTabStopWithItsTextSelected) {
    struct Case {
        const char* what;
        bool answer;  // WM_INITDIALOG's
        int focusedByProcedure;
        int expectedFocus;
    };
    // clang-format off
    const Case cases[] = {
        {"TRUE: the first enabled, shown tab stop",                      true,   0, 13},
        {"FALSE after the procedure set it",                             false, 14, 14},
        {"FALSE: the activation gives it to the first one all the same", false,  0, 13},
    };
    // clang-format on
    for (const Case& c : cases) {
        DWORD selection = 0;
        int focus = 0;
        handle([&](HWND dialog, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
            if (message != WM_INITDIALOG) return std::nullopt;
            if (c.focusedByProcedure) SetFocus(GetDlgItem(dialog, c.focusedByProcedure));
            return c.answer ? TRUE : FALSE;
        });
        ItemShape hidden = editItem(12, 4, 20, u"b");
        hidden.style &= ~static_cast<DWORD>(WS_VISIBLE);
        runDialog(withItems({editItem(11, 4, 4, u"a", WS_TABSTOP | WS_DISABLED), hidden,
                             editItem(13, 4, 36, u"quarante"), editItem(14, 4, 52, u"c")}),
                  {call([&] {
                      focus = focusedId();
                      selection = static_cast<DWORD>(SendMessageW(GetFocus(), EM_GETSEL, 0, 0));
                  })});
        EXPECT_EQ(focus, c.expectedFocus) << c.what;
        if (c.expectedFocus == 13) {
            EXPECT_EQ(selection, static_cast<DWORD>(MAKELONG(0, 8))) << c.what << ": its whole text selected";
        }
        restart();
    }
}

// Two fields, a disabled one, a hidden one, a push button: Tab visits what can take the focus.
DialogShape tabbingDialog() {
    // The three reachable controls are 1001, 4 and 1005, in that order. The disabled 1002 and the
    // hidden 1003 lie between the first two, so a single Tab has to skip both.
    ItemShape hidden = editItem(1003, 4, 36, u"cachée");
    hidden.style &= ~static_cast<DWORD>(WS_VISIBLE);
    return withItems({editItem(1001, 4, 4, u"un"), editItem(1002, 4, 20, u"grise", WS_TABSTOP | WS_DISABLED), hidden,
                      buttonItem(4, 50, 4, u"Bouton"), editItem(1005, 4, 52, u"abc")});
}

TEST_F(DialogTest, TabAndShiftTabVisitTheTabStopsThatTakeTheFocus) {
    std::vector<int> visited;
    // Adds a script step that records the focus at that point, so the script alternates keys and
    // notes.
    auto note = [&] { return call([&] { visited.push_back(focusedId()); }); };
    runDialog(tabbingDialog(), {note(), key(VK_TAB), note(), key(VK_TAB), note(), key(VK_TAB), note(),
                                key(VK_TAB, true), note(), key(VK_TAB, true), note()});
    // Three Tabs go 4, 1005 and round to 1001; the two Shift+Tabs then wrap back to 1005 and on to
    // 4.
    EXPECT_EQ(visited, (std::vector<int>{1001, 4, 1005, 1001, 1005, 4}));
}

// Two Tabs lead from 1001 over the button to 1005. Its "abc" is selected from 0 to 3, so the typed
// letters replace it; with a bare caret the old letters would remain beside them.
TEST_F(DialogTest, AFieldReachedByTabHasItsTextSelectedAndTypingReplacesIt) {
    std::u16string text(8, u'\0');
    DWORD selection = 0;
    runDialog(
        tabbingDialog(),
        {key(VK_TAB), key(VK_TAB),
         call([&] { selection = static_cast<DWORD>(SendMessageW(item(1005), EM_GETSEL, 0, 0)); }), typeText(u"xy"),
         call([&] { text.resize(static_cast<std::size_t>(GetDlgItemTextW(dialog(), 1005, text.data(), 8))); })});
    EXPECT_EQ(selection, static_cast<DWORD>(MAKELONG(0, 3)));
    EXPECT_EQ(text, u"xy");
}

TEST_F(DialogTest, EnterAndEscapeAnswerTheDialog) {
    // BS_DEFPUSHBUTTON is what redirects Enter from the field to this button; without such a
    // button, Enter in a field is reported as IDOK.
    ItemShape defaultButton = buttonItem(7, 50, 20, u"Défaut", WS_TABSTOP | BS_DEFPUSHBUTTON);
    struct Case {
        const char* what;
        DialogShape shape;
        std::vector<ScriptCommand> script;
        std::vector<int> commands;
    };
    // Buttons 4 and 7 are neither IDOK nor IDCANCEL, so those scripts add an Escape, and its
    // IDCANCEL has to appear as the second command.
    const Case cases[] = {
        {"Enter in a field is IDOK", tabbingDialog(), {key(VK_RETURN)}, {IDOK}},
        {"Escape is IDCANCEL", tabbingDialog(), {key(VK_ESCAPE)}, {IDCANCEL}},
        {"Enter on a push button is that button",
         tabbingDialog(),
         {key(VK_TAB), key(VK_RETURN), key(VK_ESCAPE)},
         {4, IDCANCEL}},
        {"Enter with a default push button is that button",
         withItems({editItem(31, 4, 4), defaultButton}),
         {key(VK_RETURN), key(VK_ESCAPE)},
         {7, IDCANCEL}},
    };
    for (const Case& c : cases) {
        runDialog(c.shape, c.script);
        EXPECT_EQ(commands(), c.commands) << c.what;
        restart();
    }
}

// The id of the one push button drawn with the default's two-pixel frame, 0 for none, -1 for more
// than one. What a call of the script changed is painted
// first, as the next wait for input would.
int drawnDefaultId(HWND dialog) {
    int found = 0;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) UpdateWindow(child);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!(SendMessageW(child, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) continue;
        if (!user_testing::drawnAsDefaultButton(child)) continue;
        found = found ? -1 : GetDlgCtrlID(child);
    }
    return found;
}

// However the focus moves, the default's frame is on the push button that holds it, else on the
// dialog's default, and Enter presses the button so drawn.
// Documented: a focused push button is the default while it has the focus, DM_SETDEFID names the dialog's. The layer's
// choice: the default's look, a two-pixel frame.
TEST_F(DialogTest, TheDefaultFrameFollowsTheFocusAndEnterPressesTheButtonItMarks) {
    struct Step {
        const char* what;
        std::vector<ScriptCommand> act;
        int focus;
        int drawn;
        bool clicks;  // the act itself presses the focused button
    };
    const std::vector<Step> steps = {
        {"at first the field has the focus, the template's default the frame", {}, 31, 7, false},
        {"Tab to the default", {key(VK_TAB)}, 7, 7, false},
        {"Tab to the other push button: the frame follows", {key(VK_TAB)}, 8, 8, false},
        {"Tab to the field: the frame goes back to the default", {key(VK_TAB)}, 31, 7, false},
        {"DM_SETDEFID names the other", {call([this] { SendMessageW(dialog(), DM_SETDEFID, 8, 0); })}, 31, 8, false},
        {"WM_NEXTDLGCTL to a control",
         {call([this] { SendMessageW(dialog(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item(7)), TRUE); })},
         7,
         7,
         false},
        {"WM_NEXTDLGCTL to the next tab stop",
         {call([this] { SendMessageW(dialog(), WM_NEXTDLGCTL, 0, FALSE); })},
         8,
         8,
         false},
        {"a tap on a push button", {press(u"Défaut")}, 7, 7, true},
        {"the procedure's SetFocus to the field", {call([this] { SetFocus(item(31)); })}, 31, 8, false},
    };
    std::vector<ScriptCommand> script;
    std::vector<std::pair<int, int>> seenSteps;  // focus, drawn
    std::vector<int> expectedCommands;
    std::vector<LRESULT> defaultIds;
    for (const Step& step : steps) {
        script.insert(script.end(), step.act.begin(), step.act.end());
        script.push_back(call([&] {
            seenSteps.emplace_back(focusedId(), drawnDefaultId(dialog()));
            defaultIds.push_back(SendMessageW(dialog(), DM_GETDEFID, 0, 0));
        }));
        script.push_back(key(VK_RETURN));
        if (step.clicks) expectedCommands.push_back(step.focus);
        expectedCommands.push_back(step.drawn);
    }
    expectedCommands.push_back(IDCANCEL);  // the script's end closes the dialog
    runDialog(withItems({editItem(31, 4, 4, u"abc"), buttonItem(7, 50, 4, u"Défaut", WS_TABSTOP | BS_DEFPUSHBUTTON),
                         buttonItem(8, 50, 20, u"Autre")}),
              script);
    ASSERT_EQ(seenSteps.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(seenSteps[i], std::make_pair(steps[i].focus, steps[i].drawn)) << steps[i].what;
        // The dialog's default stays its own while the frame visits the other buttons.
        EXPECT_EQ(defaultIds[i], MAKELONG(i < 4 ? 7 : 8, DC_HASDEFID)) << steps[i].what;
    }
    EXPECT_EQ(commands(), expectedCommands) << "Enter presses the button drawn as default";
}

// Documented: the arrows move through a group and wrap. The layer's choice: Down in a field collapses its selection to
// the end.
TEST_F(DialogTest, ArrowsReachAFieldAndMoveBetweenButtonsOfAGroup) {
    DWORD selection = 0;
    std::vector<int> visited;
    auto note = [&] { return call([&] { visited.push_back(focusedId()); }); };
    // Items 21 to 23 form one group, opened by the WS_GROUP of 21 and closed by that of 32. Arrows
    // move inside it and wrap, from 23 down to 21 and from 21 up to 23, and they reach 22 and 23
    // although these have no tab stop.
    runDialog(
        withItems({editItem(31, 4, 4, u"abc"), buttonItem(21, 4, 20, u"A", WS_TABSTOP | WS_GROUP),
                   buttonItem(22, 4, 36, u"B", 0), buttonItem(23, 4, 52, u"C", 0),
                   editItem(32, 50, 4, u"", WS_GROUP | WS_TABSTOP)}),
        {key(VK_DOWN), call([&] { selection = static_cast<DWORD>(SendMessageW(item(31), EM_GETSEL, 0, 0)); }), note(),
         key(VK_TAB), note(), key(VK_DOWN), note(), key(VK_DOWN), note(), key(VK_DOWN), note(), key(VK_UP), note()});
    // The field starts with "abc" selected from 0 to 3. A Down key that the dialog had used for
    // navigation would have moved the focus; here the edit control gets it and leaves a caret at
    // 3.
    EXPECT_EQ(selection, static_cast<DWORD>(MAKELONG(3, 3)))
        << "Down reached the field: its selection collapsed to the end";
    EXPECT_EQ(visited, (std::vector<int>{31, 21, 22, 23, 21, 23}));
}

// `EndDialog` records the result and lets the procedure finish: the window is still there and
// visible on the next line, and is destroyed by the time `runDialog` returns 42.
TEST_F(DialogTest, EndDialogMarksTheDialogWhichEndsAfterTheCurrentMessage) {
    bool stillThere = false;
    handle([&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
        if (message != WM_COMMAND || LOWORD(wParam) != IDOK) return std::nullopt;
        EXPECT_TRUE(EndDialog(dialog, 42));
        stillThere = IsWindow(dialog) && IsWindowVisible(dialog);
        return TRUE;
    });
    EXPECT_EQ(runDialog(tabbingDialog(), {key(VK_RETURN)}), 42);
    EXPECT_TRUE(stillThere);
    // The fixture still holds the old handle after the run, which is what makes this check
    // possible.
    EXPECT_FALSE(IsWindow(dialog())) << "destroyed once its loop ended";
}

// Ending during WM_INITDIALOG must still deliver the result, 5, but skip both the showing and the
// wait for input, so an empty script is enough.
TEST_F(DialogTest, ADialogEndedWhileInitialisedIsNeverShown) {
    handle([](HWND dialog, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
        if (message == WM_INITDIALOG) EndDialog(dialog, 5);
        return std::nullopt;
    });
    EXPECT_EQ(runDialog(tabbingDialog(), {}), 5);
    EXPECT_EQ(seen({WM_SHOWWINDOW}), Lines{});
    EXPECT_FALSE(IsWindow(dialog()));
}

// The layer's choice: ERROR_WINDOW_NOT_DIALOG for a window that is no dialog.
TEST_F(DialogTest, EndDialogRefusesWhatIsNoDialog) {
    // Opened without a script, as no dialog runs here; the test needs windows and nothing more.
    openScreen();
    HWND window = makeWindow("main", WS_VISIBLE, 0, 26, 100, 100);
    HWND gone = makeWindow("gone", 0, 0, 0, 10, 10);
    DestroyWindow(gone);
    // One reset is enough, because the two calls expect different errors: the second check cannot
    // pass on what the first call left.
    SetLastError(0);
    EXPECT_FALSE(EndDialog(window, 1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_WINDOW_NOT_DIALOG));
    EXPECT_FALSE(EndDialog(gone, 1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

// The program's need: a close request (the device ending the program) reaches a dialog as IDCANCEL, and ends it with
// IDCANCEL when its procedure does not.
TEST_F(DialogTest, ACloseRequestSendsCancelAndEndsTheDialogOnlyIfStillOpen) {
    struct Case {
        const char* what;
        std::optional<INT_PTR> endWith;  // what the procedure ends with on IDCANCEL; none: it ignores it
        INT_PTR result;
    };
    // clang-format off
    const Case cases[] = {
        {"the procedure ends with IDCANCEL",              IDCANCEL,     IDCANCEL},
        {"the procedure ends otherwise",                  IDOK,         IDOK},
        {"the procedure ignores it: ended with IDCANCEL", std::nullopt, IDCANCEL},
    };
    // clang-format on
    for (const Case& c : cases) {
        handle([&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
            if (message != WM_COMMAND || LOWORD(wParam) != IDCANCEL) return std::nullopt;
            if (c.endWith) EndDialog(dialog, *c.endWith);
            return TRUE;
        });
        EXPECT_EQ(runDialog(tabbingDialog(), {closeRequest()}), c.result) << c.what;
        EXPECT_EQ(commands(), std::vector<int>{IDCANCEL}) << c.what;
        restart();
    }
}

// The program's need: a close request answers the innermost box first, then the dialog.
TEST_F(DialogTest, ACloseRequestAnswersAMessageBoxOverTheDialogFirst) {
    int boxAnswer = 0;
    handle([&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
        if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
            boxAnswer = MessageBoxW(dialog, u"Nombre de couleurs entre 6 et 9", u"Erreur", MB_ICONERROR);
            return TRUE;
        }
        return std::nullopt;
    });
    EXPECT_EQ(runDialog(tabbingDialog(), {key(VK_RETURN), closeRequest()}), IDCANCEL);
    EXPECT_EQ(boxAnswer, IDOK);
    EXPECT_EQ(commands(), (std::vector<int>{IDOK, IDCANCEL}));
}

// Documented: an unhandled WM_CLOSE is IDCANCEL. The layer's choice: not while the Cancel button is disabled.
TEST_F(DialogTest, AnUnhandledCloseIsTheDialogsCancel) {
    struct Case {
        const char* what;
        DialogShape shape;
        std::vector<int> commands;  // once WM_CLOSE is handled
    };
    // The id is that of Cancel, so the default handling of WM_CLOSE finds a disabled button under
    // IDCANCEL and sends no command.
    ItemShape disabledCancel = buttonItem(IDCANCEL, 4, 20, u"Annuler", WS_DISABLED);
    const Case cases[] = {
        {"WM_CLOSE becomes IDCANCEL", tabbingDialog(), {IDCANCEL}},
        {"not while the Cancel button is disabled", withItems({disabledCancel}), {}},
    };
    for (const Case& c : cases) {
        // Copied by a script step of its own, while the dialog still runs, so that a command
        // caused by the way the run ends cannot be mistaken for the answer to WM_CLOSE.
        std::vector<int> afterClose;
        runDialog(c.shape, {call([&] { SendMessageW(GetActiveWindow(), WM_CLOSE, 0, 0); }),
                            call([&] { afterClose = commands(); })});
        EXPECT_EQ(seen({WM_CLOSE}), Lines{"dialog WM_CLOSE"}) << c.what << ": the procedure sees it first";
        EXPECT_EQ(afterClose, c.commands) << c.what;
        restart();
    }
}

TEST_F(DialogTest, AFailedCallAnswersMinusOneWithItsError) {
    openScreen();
    HWND gone = makeWindow("gone", 0, 0, 0, 10, 10);
    DestroyWindow(gone);
    ItemShape unknown;
    unknown.windowClass = std::u16string(u"PasDeCetteClasse");
    struct Case {
        const char* what;
        DialogShape shape;
        HWND owner;
        // The setting passed to `ppc::faults::configure`, or null for a case that fails by itself.
        // It names the call and the error code, and 8 is ERROR_NOT_ENOUGH_MEMORY.
        const char* fault;
        DWORD error;
    };
    // In the second case a valid field precedes the item of unknown class, so the failure comes
    // when part of the template is already processed and has to be undone.
    const Case cases[] = {
        {"a stale owner", tabbingDialog(), gone, nullptr, ERROR_INVALID_WINDOW_HANDLE},
        {"a control of no class", withItems({editItem(31, 4, 4), unknown}), nullptr, nullptr,
         ERROR_CANNOT_FIND_WND_CLASS},
        {"a fault asked for", tabbingDialog(), nullptr, "DialogBoxIndirectParamW=8", ERROR_NOT_ENOUGH_MEMORY},
    };
    for (const Case& c : cases) {
        if (c.fault) {
            ASSERT_TRUE(ppc::faults::configure(c.fault));
        }
        // Reset after the fault is configured and right before the call, so the error checked
        // below can come from the run alone.
        SetLastError(0);
        EXPECT_EQ(runDialog(c.shape, {}, c.owner), -1) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
        // Cleared after each case, whether or not one was set, or the fault would also hit later
        // dialogs.
        ppc::faults::clear();
    }
    SetLastError(0);
    // Called directly, since the fixture's `runDialog` builds a template and could not pass a null
    // one.
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, nullptr, nullptr, nullptr, 0), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(GetActiveWindow(), nullptr) << "nothing left behind";
}

TEST_F(DialogTest, DsNoFailCreateLeavesOutAControlOfNoClass) {
    DialogShape shape = tabbingDialog();
    // The same unknown class that gives -1 in the test above is tolerated with this style: the
    // dialog runs with its other controls, and Escape ends it normally.
    shape.style |= DS_NOFAILCREATE;
    shape.items.push_back(ItemShape{});
    shape.items.back().windowClass = std::u16string(u"PasDeCetteClasse");
    EXPECT_EQ(runDialog(shape, {key(VK_ESCAPE)}), IDCANCEL);
}

struct PlaceCase {
    const char* what;
    DWORD style;
    bool owned;
    RECT expected;
};

// Documented: dialog units through the base units (the pinned face's 7 x 13), from the owner's client area, DS_CENTER,
// DS_ABSALIGN. The layer's choice: an ownerless dialog placed from the work area's corner.
TEST_F(DialogTest, TheDialogIsPlacedFromItsOwnersClientAreaTheWorkAreaOrTheScreen) {
    // 40 x 20 units at 10, 20 with base units 7 x 13: 70 x 33 pixels at 18, 33.
    const PlaceCase cases[] = {
        {"relative to the owner's client area", WS_POPUP | DS_SETFONT, true,
         RECT{30 + 1 + 18, 60 + 1 + 33, 30 + 1 + 18 + 70, 60 + 1 + 33 + 33}},
        {"without an owner, relative to the work area", WS_POPUP | DS_SETFONT, false,
         RECT{18, 26 + 33, 18 + 70, 26 + 33 + 33}},
        {"DS_CENTER: centred in the work area", WS_POPUP | DS_SETFONT | DS_CENTER, true,
         RECT{85, 26 + 117, 85 + 70, 26 + 117 + 33}},
        {"DS_ABSALIGN: on the screen", WS_POPUP | DS_SETFONT | DS_ABSALIGN, true, RECT{18, 33, 18 + 70, 33 + 33}},
        {"WS_BORDER adds its frame around the client area", WS_POPUP | WS_BORDER | DS_SETFONT, false,
         RECT{18, 26 + 33, 18 + 72, 26 + 33 + 35}},
    };
    for (const PlaceCase& c : cases) {
        RECT place{};
        // The place is measured by the script while the dialog is up, because its window no longer
        // exists once `runDialog` has returned. The screen is opened before the owner window is
        // made on it.
        openScreen({call([&] { GetWindowRect(GetActiveWindow(), &place); })});
        HWND owner = c.owned ? makeWindow("owner", WS_POPUP | WS_BORDER | WS_VISIBLE, 30, 60, 150, 150) : nullptr;
        DialogShape shape = tabbingDialog();
        // Replaces the whole style, DS_SETFONT included, so each case has to spell that flag out
        // to keep the 7 x 13 base units.
        shape.style = c.style;
        shape.x = 10;
        shape.y = 20;
        shape.cx = 40;
        shape.cy = 20;
        runDialog(shape, {}, owner);
        EXPECT_TRUE(EqualRect(&place, &c.expected))
            << c.what << ": " << place.left << "," << place.top << "," << place.right << "," << place.bottom;
        restart();
    }
}

TEST_F(DialogTest, TheOwnerIsDisabledWhileTheDialogRunsAndActiveAfter) {
    bool ownerDisabled = false;
    HWND active = nullptr;
    HWND owner = nullptr;
    // The step captures `owner` by reference and reads it when the dialog runs, by which time the
    // assignment below has been made; a capture by value would keep the null.
    openScreen({call([&] {
        ownerDisabled = !IsWindowEnabled(owner);
        active = GetActiveWindow();
    })});
    owner = makeWindow("main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    runDialog(tabbingDialog(), {}, owner);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_EQ(active, dialog());
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
}

// Documented: DM_GETDEFID, DWL_MSGRESULT as WM_NOTIFY's answer. The program's need: a white dialog, black text on
// white, as the device draws its dialogs.
TEST_F(DialogTest, UnhandledMessagesGetTheDialogsDefaults) {
    ItemShape defaultButton = buttonItem(9, 50, 20, u"Défaut", WS_TABSTOP | BS_DEFPUSHBUTTON);
    std::uint32_t background = 0;
    LRESULT defaultId = 0;
    LRESULT notifyAnswer = 0;
    bool colourIsWhite = false;
    // A dialog procedure's TRUE says just that the message was handled. The answer for the sender
    // goes through DWL_MSGRESULT, so `SendMessageW` returns 77 and not 1.
    handle([](HWND dialog, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
        if (message != WM_NOTIFY) return std::nullopt;
        SetWindowLongW(dialog, DWL_MSGRESULT, 77);
        return TRUE;
    });
    runDialog(withItems({editItem(31, 4, 4), defaultButton}), {call([&] {
                  background = screenPixel(100, 106);
                  // The reply packs two values: the default button's id, 9, in the low word and
                  // DC_HASDEFID in the high word.
                  defaultId = SendMessageW(dialog(), DM_GETDEFID, 0, 0);
                  NMHDR header{item(31), 31, 0};
                  notifyAnswer = SendMessageW(dialog(), WM_NOTIFY, 31, reinterpret_cast<LPARAM>(&header));
                  HDC dc = GetDC(item(31));
                  // Sent by hand with the field's own device context. The default handling has two
                  // effects to check, the brush it returns and the text colour it sets on the
                  // context, so the colour is read before the context is released.
                  const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
                      dialog(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(item(31))));
                  colourIsWhite = brush == GetSysColorBrush(COLOR_WINDOW) && GetTextColor(dc) == RGB(0, 0, 0);
                  ReleaseDC(item(31), dc);
              })});
    EXPECT_EQ(background, user_testing::pixel(255, 255, 255)) << "a white dialog";
    EXPECT_EQ(defaultId, MAKELONG(9, DC_HASDEFID));
    EXPECT_EQ(notifyAnswer, 77) << "DWL_MSGRESULT is the answer";
    EXPECT_TRUE(colourIsWhite) << "black text on white";
}

// The layer's choice: a procedure that calls DefDlgProcW itself, which the documentation advises against, gets the
// default once.
TEST_F(DialogTest, AProcedurePassingAMessageOnToDefDlgProcGetsTheDefault) {
    int erased = 0;
    handle([&](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<BOOL> {
        if (message != WM_ERASEBKGND) return std::nullopt;
        ++erased;
        return static_cast<BOOL>(DefDlgProcW(dialog, message, wParam, lParam));
    });
    runDialog(tabbingDialog(), {});
    EXPECT_GE(erased, 1);
    EXPECT_LE(erased, 2) << "once per erase, not once per call of DefDlgProcW";
}

// A window of the chrome band, counting what the layer tells the chrome.
int g_chromeUpdates = 0;
// A window procedure is a plain function pointer and cannot capture a test's locals, so the count
// is kept in a global. The message is passed on after it is counted.
LRESULT CALLBACK countingChrome(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == LM_CHROMEUPDATE) ++g_chromeUpdates;
    return DefWindowProcW(window, message, wParam, lParam);
}

// The program's need: the navigation bar shows the active window's title; how the chrome hears of it is the layer's
// own.
TEST_F(DialogTest, ANewTitleOfTheActiveDialogReachesTheChrome) {
    int updates = 0;
    std::u16string title(16, u'\0');
    openScreen({call([&] {
        // Making and activating the dialog may already have updated the chrome, so the change is
        // measured from just before the new title is set.
        const int before = g_chromeUpdates;
        SetWindowTextW(dialog(), u"Options");
        updates = g_chromeUpdates - before;
        title.resize(static_cast<std::size_t>(GetWindowTextW(dialog(), title.data(), 16)));
    })});
    // The class must exist before the window is created from it, and both must be in place before
    // the dialog runs, or there is nobody to count the update.
    ppc::user::registerLayerClass(u"CountingChrome", countingChrome);
    g_chromeUpdates = 0;
    ppc::user::createLayerWindow(ppc::user::Band::Chrome, 0, u"CountingChrome", u"", WS_POPUP | WS_VISIBLE, 0, 0, 240,
                                 26, nullptr, nullptr);
    runDialog(tabbingDialog(), {});
    EXPECT_EQ(title, u"Options");
    EXPECT_EQ(updates, 1);
}

}  // namespace

}  // namespace dialog_testing
