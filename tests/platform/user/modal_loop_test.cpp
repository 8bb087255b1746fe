// The shared modal loop: nesting, close requests from the innermost outwards, and endless closes.
// Sources: the layer's own, for the program's need that a close request (the device ending the program) ends every box
// and dialog, innermost first, and then the program, whatever it answers.
#include <gtest/gtest.h>
#include <windows.h>

#include "user/modal_loop.h"
#include "window_test_fixture.h"

namespace user_testing {

namespace {

using namespace ppc::display;
using ppc::user::ModalLoop;
using Lines = std::vector<std::string>;

class ModalLoopTest : public WindowLayerTest {};

TEST_F(ModalLoopTest, ACloseEndsTheLoopsFromTheInnermostOutwardsThenClosesTheMainWindow) {
    std::vector<std::string> order;
    openScreen({closeRequest()});
    HWND main = makeWindow("main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    ModalLoop outer;
    outer.owner = main;
    outer.closeAnswer = 1;
    outer.onCloseRequest = [&](ModalLoop&) { order.push_back("outer"); };
    ModalLoop inner;
    inner.owner = main;
    inner.closeAnswer = 2;
    inner.onCloseRequest = [&](ModalLoop&) { order.push_back("inner"); };
    INT_PTR innerResult = 0;
    overrideMessages([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER) {
            innerResult = ppc::user::runModalLoop(inner);
            return 0;
        }
        return std::nullopt;
    });
    PostMessageW(main, WM_USER, 0, 0);
    clearLog();
    EXPECT_EQ(ppc::user::runModalLoop(outer), 1);
    EXPECT_EQ(innerResult, 2);
    EXPECT_EQ(order, (Lines{"inner", "outer"}));
    EXPECT_EQ(logged({WM_CLOSE}), Lines{}) << "WM_CLOSE waits for the program's own loop";
    runMessageLoop();
    EXPECT_EQ(logged({WM_CLOSE, WM_DESTROY}), (Lines{"main WM_CLOSE", "main WM_DESTROY"}));
}

struct DialogCase {
    const char* what;
    bool endsItselfOnCancel;
    INT_PTR expected;
};

TEST_F(ModalLoopTest, ADialogIsSentCancelThenEndedIfStillOpen) {
    const DialogCase cases[] = {
        {"a dialog that ends itself on IDCANCEL", true, 42},
        {"a dialog that ignores it", false, IDCANCEL},
    };
    for (const DialogCase& c : cases) {
        openScreen({closeRequest()});
        HWND dialog = makeWindow("dialog", WS_VISIBLE, 10, 40, 100, 100);
        ModalLoop loop;
        loop.window = dialog;
        loop.closeAnswer = IDCANCEL;
        loop.onCloseRequest = [dialog](ModalLoop&) { SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0); };
        overrideMessages([&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL && c.endsItselfOnCancel) {
                ppc::user::endModalLoop(loop, 42);
            }
            return std::nullopt;
        });
        EXPECT_EQ(ppc::user::runModalLoop(loop), c.expected) << c.what;
        restartLayer();
    }
}

TEST_F(ModalLoopTest, TheLoopEndsWhenItsWindowIsDestroyed) {
    openScreen();
    HWND main = makeWindow("main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    HWND box = makeWindow("box", WS_POPUP | WS_VISIBLE, 20, 60, 100, 50, main);
    ModalLoop loop;
    loop.window = box;
    loop.owner = main;
    loop.closeAnswer = 7;
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(ppc::user::runModalLoop(loop), 7);
    EXPECT_FALSE(IsWindow(box)) << "destroyed with its owner";
}

TEST_F(ModalLoopTest, RepeatedClosesEndEvenAProgramThatRefusesToClose) {
    openScreen();
    makeWindow("stubborn", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    int closes = 0;
    overrideMessages([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CLOSE) {
            ++closes;
            return 0;
        }
        return std::nullopt;
    });
    runMessageLoop();
    EXPECT_GE(closes, 1);
    EXPECT_LE(closes, 10);
}

// The layer's choice: with no window to close, a close request is WM_QUIT with 0.
TEST_F(ModalLoopTest, WithoutAMainWindowACloseIsTheQuitMessage) {
    openScreen({closeRequest()});
    MSG m{};
    EXPECT_EQ(GetMessageW(&m, nullptr, 0, 0), FALSE);
    EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(m.wParam, 0u);
}

// Documented: a modal loop that receives WM_QUIT ends and posts it again for the loop outside.
TEST_F(ModalLoopTest, TheQuitMessageEndsALoopAndReachesTheLoopOutside) {
    openScreen();
    ModalLoop loop;
    loop.closeAnswer = 5;
    PostQuitMessage(3);
    EXPECT_EQ(ppc::user::runModalLoop(loop), 5);
    MSG m{};
    EXPECT_EQ(GetMessageW(&m, nullptr, 0, 0), FALSE);
    EXPECT_EQ(m.wParam, 3u);
}

}  // namespace

}  // namespace user_testing
