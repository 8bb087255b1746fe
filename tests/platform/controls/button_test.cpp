// The BUTTON class's check boxes: their state, what taps, space and BM_CLICK do, and how they look.
// Sources: documented behaviour of the BUTTON class's check boxes (BM_ messages, BN_CLICKED, the space key), unless a
// test says otherwise; how it looks, in pixels, is the layer's choice, drawn for the program's screens.
#include <gtest/gtest.h>

#include <windows.h>

#include "control_test_fixture.h"
#include "user/layer_messages.h"

namespace control_testing {

namespace {

using namespace ppc::display;
using Lines = std::vector<std::string>;

constexpr int kButtonId = 9;

class CheckBoxTest : public ControlTest {
protected:
    HWND box(DWORD type = BS_AUTOCHECKBOX) {
        return makeControl(u"BUTTON", u"Sans &Doublons", type | WS_TABSTOP, 10, 40, 120, 18, kButtonId);
    }
    static LRESULT check(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0); }
    // Ink inside the box's square, a frame's width in.
    int markInk(HWND button) {
        RECT client{};
        GetClientRect(button, &client);
        const LONG top = (client.bottom - 13) / 2;
        return pixelsOf(button, kBlack, RECT{2, top + 2, 11, top + 11});
    }
};

TEST_F(CheckBoxTest, TheStateAndWhatChangesIt) {
    struct Case {
        const char* what;
        DWORD type;
        std::function<void(HWND)> act;
        LRESULT check;
        Lines notes;
    };
    auto send = [](UINT message, WPARAM wParam) { return [=](HWND b) { SendMessageW(b, message, wParam, 0); }; };
    const Case cases[] = {
        {"BM_SETCHECK", BS_AUTOCHECKBOX, send(BM_SETCHECK, BST_CHECKED), BST_CHECKED, {}},
        {"BM_CLICK toggles an automatic box",
         BS_AUTOCHECKBOX,
         send(BM_CLICK, 0),
         BST_CHECKED,
         {"WM_COMMAND 9 BN_CLICKED"}},
        {"BM_CLICK only tells for a plain one",
         BS_CHECKBOX,
         send(BM_CLICK, 0),
         BST_UNCHECKED,
         {"WM_COMMAND 9 BN_CLICKED"}},
        {"space pressed and released",
         BS_AUTOCHECKBOX,
         [](HWND b) {
             SendMessageW(b, WM_KEYDOWN, VK_SPACE, 0);
             SendMessageW(b, WM_KEYUP, VK_SPACE, 0);
         },
         BST_CHECKED,
         {"WM_COMMAND 9 BN_CLICKED"}},
        {"a space typed alone", BS_AUTOCHECKBOX, send(WM_CHAR, u' '), BST_CHECKED, {"WM_COMMAND 9 BN_CLICKED"}},
        {"a tap",
         BS_AUTOCHECKBOX,
         [](HWND b) {
             SendMessageW(b, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
             SendMessageW(b, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
         },
         BST_CHECKED,
         {"WM_COMMAND 9 BN_CLICKED"}},
        {"a stylus that leaves before it is lifted",
         BS_AUTOCHECKBOX,
         [](HWND b) {
             SendMessageW(b, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
             SendMessageW(b, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(500, 5));
             SendMessageW(b, WM_LBUTTONUP, 0, MAKELPARAM(500, 5));
         },
         BST_UNCHECKED,
         {}},
        {"two clicks",
         BS_AUTOCHECKBOX,
         [](HWND b) {
             SendMessageW(b, BM_CLICK, 0, 0);
             SendMessageW(b, BM_CLICK, 0, 0);
         },
         BST_UNCHECKED,
         {"WM_COMMAND 9 BN_CLICKED", "WM_COMMAND 9 BN_CLICKED"}},
    };
    for (const Case& c : cases) {
        HWND button = box(c.type);
        clearNotes();
        c.act(button);
        EXPECT_EQ(check(button), c.check) << c.what;
        EXPECT_EQ(notes(), c.notes) << c.what;
        DestroyWindow(button);
    }
}

TEST_F(CheckBoxTest, ItsDialogCodeAndItsLabel) {
    HWND button = box();
    HWND push = makeControl(u"BUTTON", u"OK", BS_DEFPUSHBUTTON, 10, 80, 60, 20, 1);
    EXPECT_EQ(SendMessageW(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON);
    EXPECT_EQ(SendMessageW(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    ppc::user::LabelTargets targets;
    SendMessageW(button, LM_COLLECTLABELS, 0, reinterpret_cast<LPARAM>(&targets));
    ASSERT_EQ(targets.items.size(), 1u);
    EXPECT_EQ(targets.items[0].text, u"Sans Doublons") << "as shown, without the mnemonic's &";
    EXPECT_EQ(targets.items[0].rect.right, 120);
    EXPECT_TRUE(targets.items[0].enabled);
}

TEST_F(CheckBoxTest, TapsOnTheBoxAndOnTheTextAsAPersonMakesThem) {
    restartLayer();
    ppc::display::close();
    std::vector<LRESULT> states;
    HWND button = nullptr;
    auto note = [&] { return call([&] { states.push_back(check(button)); }); };
    // The box at screen (10, 26 + 40 + 2); its text from x 27.
    openScreen({tap(15, 75), note(), tap(70, 75), note(), press(u"Sans Doublons"), note(), closeRequest()});
    HWND main = makeWindow("main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    button = CreateWindowExW(0, u"BUTTON", u"Sans &Doublons", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 10, 40, 120, 18,
                             main, reinterpret_cast<HMENU>(kButtonId), nullptr, nullptr);
    runMessageLoop();
    EXPECT_EQ(states, (std::vector<LRESULT>{BST_CHECKED, BST_UNCHECKED, BST_CHECKED}));
}

TEST_F(CheckBoxTest, TheMarkIsDrawnInsideTheBoxWhenChecked) {
    HWND button = box();
    paint();
    EXPECT_EQ(markInk(button), 0);
    const RECT square{0, 2, 13, 15};
    EXPECT_EQ(pixelsOf(button, kBlack, RECT{square.left, square.top, square.right, square.top + 1}), 13) << "the frame";
    SendMessageW(button, BM_SETCHECK, BST_CHECKED, 0);
    paint();
    EXPECT_GT(markInk(button), 10) << "the check mark";
    EXPECT_GT(darkPixelsOf(button, RECT{17, 0, 120, 18}), 60) << "the text beside it";
    EXPECT_NE(std::find(notes().begin(), notes().end(), "WM_CTLCOLORSTATIC"), notes().end());
}

}  // namespace

}  // namespace control_testing
