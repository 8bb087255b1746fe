// Dialogs as a person sees them: a scripted run of a small dialog program, checked on its snapshots.
// Sources: the program's need: its Options dialog as a person types into it and taps it; the dialog manager and the
// controls keep to their documented behaviour.
#include <gtest/gtest.h>
#include <windows.h>

#include "controls/controls.h"
#include "dialog_program.h"
#include "dialog_program_ids.h"
#include "display/display.h"
#include "support/headless_run.h"
#include "support/png_file.h"

namespace {

using namespace ppc::display;
using testing_support::pixelAt;
using testing_support::rgb;
namespace dialogs = dialog_program;

// The up-down class comes with InitCommonControls, which the program calls; it is registered here
// too, so that these tests need nothing of the common controls' area.
int WINAPI withUpDowns(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show) {
    ppc::controls::registerUpDownClass();
    return dialogs::dialogProgramMain(instance, previous, commandLine, show);
}

// Where the dialog's parts are on the screen. The dialog opens at the work area's top-left corner;
// with the pinned face the base units are 7 x 13 (checked below), so, in screen pixels:
constexpr RECT kColoursField{75, 37, 105, 60};  // 43,7 28x14 units, narrowed by its up-down
constexpr RECT kColoursSpin{105, 37, 124, 60};
constexpr RECT kHolesField{75, 72, 105, 95};
constexpr RECT kHolesSpin{105, 72, 124, 95};
constexpr RECT kCheckBox{12, 104, 124, 120};  // 7,48 64x10 units; its square from x 12, y 105
constexpr RECT kCheckSquare{12, 105, 25, 118};
constexpr POINT kOpen{120, 250};  // a tap on the main window, below the dialog

POINT upperHalf(const RECT& spin) {
    return POINT{(spin.left + spin.right) / 2, spin.top + 4};
}
POINT lowerHalf(const RECT& spin) {
    return POINT{(spin.left + spin.right) / 2, spin.bottom - 5};
}

ScriptCommand tapAt(POINT p) {
    return tap(p.x, p.y);
}

RECT inside(RECT r, int by) {
    InflateRect(&r, -by, -by);
    return r;
}

bool dark(std::uint32_t p) {
    return ((p >> 16) & 0xFF) < 128 && ((p >> 8) & 0xFF) < 128 && (p & 0xFF) < 128;
}

int count(const ppc::Surface& image, const RECT& area, const std::function<bool(std::uint32_t)>& counts) {
    int n = 0;
    for (LONG y = area.top; y < area.bottom; ++y) {
        for (LONG x = area.left; x < area.right; ++x) n += counts(image.at(x, y)) ? 1 : 0;
    }
    return n;
}

std::uint32_t sysPixel(int index) {
    const COLORREF c = GetSysColor(index);
    return static_cast<std::uint32_t>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
}

// The columns of a field holding a black run as tall as a line of text: the caret.
std::vector<LONG> caretColumns(const ppc::Surface& image, const RECT& field) {
    std::vector<LONG> columns;
    for (LONG x = field.left + 1; x < field.right - 1; ++x) {
        int run = 0, longest = 0;
        for (LONG y = field.top + 1; y < field.bottom - 1; ++y) {
            run = image.at(x, y) == 0x000000 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest >= 12) columns.push_back(x);
    }
    return columns;
}

std::string rectText(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

RECT screenRectOf(int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialogs::record().dialog, id), &r);
    return r;
}

std::string textOf(int id) {
    WCHAR text[16] = {};
    GetDlgItemTextW(dialogs::record().dialog, id, text, 16);
    std::string out;
    for (const WCHAR* c = text; *c; ++c) out.push_back(static_cast<char>(*c));
    return out;
}

class DialogScreenTest : public testing_support::HeadlessRunTest {
protected:
    DialogScreenTest() : HeadlessRunTest(withUpDowns) {}
    // Notes the given field's text at this point of the script.
    ScriptCommand noteText(int id) {
        return call([this, id] { texts_.push_back(textOf(id)); });
    }
    std::vector<std::string> texts_;
};

std::string ending(const dialogs::Ending& e) {
    return std::to_string(e.result) + ": " + std::to_string(e.colours) + (e.coloursRead ? "" : "?") + " " +
           std::to_string(e.holes) + (e.holesRead ? "" : "?") + " " + std::to_string(e.repeats);
}

std::vector<std::string> endings() {
    std::vector<std::string> out;
    for (const dialogs::Ending& e : dialogs::record().endings) out.push_back(ending(e));
    return out;
}

TEST_F(DialogScreenTest, TypingReplacesTheSelectionTabMovesOnAndEnterConfirms) {
    std::string layout;
    const int exitCode = run({
        tapAt(kOpen),
        snapshot(file("open.png")),
        call([&] {
            layout = rectText(screenRectOf(IDC_COLOURS)) + " " + rectText(screenRectOf(IDC_COLOURS_SPIN)) + " " +
                     rectText(screenRectOf(IDC_HOLES)) + " " + rectText(screenRectOf(IDC_HOLES_SPIN)) + " " +
                     rectText(screenRectOf(IDC_REPEATS));
        }),
        typeText(u"8"),
        snapshot(file("typed.png")),
        key(VK_TAB),
        snapshot(file("tab.png")),
        typeText(u"5"),
        key(VK_RETURN),
        snapshot(file("closed.png")),
        closeRequest(),
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(endings(), std::vector<std::string>{"1: 8 5 0"});
    EXPECT_EQ(layout, rectText(kColoursField) + " " + rectText(kColoursSpin) + " " + rectText(kHolesField) + " " +
                          rectText(kHolesSpin) + " " + rectText(kCheckBox))
        << "each up-down against its field's right edge, the field narrowed by its width";

    const ppc::Surface open = shot("open.png");
    EXPECT_EQ(pixelAt(open, 200, 140), rgb(255, 255, 255)) << "a white dialog";
    EXPECT_EQ(pixelAt(open, 200, 160), rgb(255, 192, 128)) << "the main window below it";
    EXPECT_EQ(pixelAt(open, kColoursField.left, 45), rgb(0, 0, 0)) << "the field's frame";
    EXPECT_GT(count(open, inside(kColoursField, 1), [](std::uint32_t p) { return p == sysPixel(COLOR_HIGHLIGHT); }), 20)
        << "its text selected at the start";
    EXPECT_EQ(count(open, inside(kHolesField, 1), [](std::uint32_t p) { return p == sysPixel(COLOR_HIGHLIGHT); }), 0);

    const ppc::Surface typed = shot("typed.png");
    EXPECT_EQ(count(typed, inside(kColoursField, 1), [](std::uint32_t p) { return p == sysPixel(COLOR_HIGHLIGHT); }), 0)
        << "the digit typed replaced the selection";
    EXPECT_GT(count(typed, inside(kColoursField, 1), dark), 25) << "the digit's ink and the caret";
    const std::vector<LONG> caret = caretColumns(typed, kColoursField);
    ASSERT_EQ(caret.size(), 1u) << "one steady caret";
    EXPECT_GT(caret[0], kColoursField.left + 4) << "after the digit";

    const ppc::Surface tab = shot("tab.png");
    EXPECT_TRUE(caretColumns(tab, kColoursField).empty()) << "the focus left the colours";
    EXPECT_GT(count(tab, inside(kHolesField, 1), [](std::uint32_t p) { return p == sysPixel(COLOR_HIGHLIGHT); }), 20)
        << "the holes' text selected, reached by Tab";

    const ppc::Surface closed = shot("closed.png");
    EXPECT_EQ(pixelAt(closed, 200, 140), rgb(255, 192, 128)) << "the dialog gone, the window beneath painted again";
}

TEST_F(DialogScreenTest, TheUpDownsStepAndStopAtBothLimits) {
    std::vector<ScriptCommand> script = {tapAt(kOpen)};
    auto taps = [&](POINT at, int times, int id) {
        for (int i = 0; i < times; ++i) {
            script.push_back(tapAt(at));
            script.push_back(noteText(id));
        }
    };
    taps(upperHalf(kColoursSpin), 3, IDC_COLOURS);
    taps(lowerHalf(kColoursSpin), 4, IDC_COLOURS);
    taps(upperHalf(kHolesSpin), 2, IDC_HOLES);
    taps(lowerHalf(kHolesSpin), 3, IDC_HOLES);
    for (WPARAM arrow : {VK_UP, VK_DOWN, VK_DOWN}) {
        script.push_back(key(static_cast<unsigned>(arrow)));
        script.push_back(noteText(IDC_COLOURS));
    }
    script.push_back(key(VK_RETURN));
    EXPECT_EQ(run(script), 0);
    EXPECT_EQ(texts_,
              (std::vector<std::string>{"8", "9", "9", "8", "7", "6", "6", "5", "5", "4", "3", "3", "7", "6", "6"}))
        << "6 to 9 and 3 to 5 by taps, then the arrow keys in the colours field, which kept the focus";
    EXPECT_EQ(endings(), std::vector<std::string>{"1: 6 3 0"});
}

TEST_F(DialogScreenTest, TheCheckBoxTogglesOnItsBoxAndOnItsText) {
    const POINT onBox{(kCheckSquare.left + kCheckSquare.right) / 2, (kCheckSquare.top + kCheckSquare.bottom) / 2};
    const POINT onText{70, onBox.y};
    EXPECT_EQ(run({tapAt(kOpen), snapshot(file("unticked.png")), tapAt(onBox), snapshot(file("ticked.png")),
                   tapAt(onText), snapshot(file("untapped.png")), tapAt(onText), key(VK_RETURN)}),
              0);
    EXPECT_EQ(endings(), std::vector<std::string>{"1: 7 4 1"});
    const RECT mark = inside(kCheckSquare, 2);
    EXPECT_EQ(count(shot("unticked.png"), mark, dark), 0);
    EXPECT_GT(count(shot("ticked.png"), mark, dark), 10) << "the check mark inside the box";
    EXPECT_EQ(count(shot("untapped.png"), mark, dark), 0) << "a tap on its text unticked it";
    EXPECT_GT(count(shot("ticked.png"), RECT{30, kCheckBox.top, kCheckBox.right, kCheckBox.bottom}, dark), 60)
        << "its text";
}

TEST_F(DialogScreenTest, EscapeCancelsAndFieldsThatHoldNoNumberReadAsZero) {
    EXPECT_EQ(
        run({tapAt(kOpen), key(VK_ESCAPE), tapAt(kOpen), key(VK_BACK), key(VK_TAB), typeText(u"ab"), key(VK_ESCAPE)}),
        0);
    EXPECT_EQ(endings(), (std::vector<std::string>{"2: 7 4 0", "2: 0? 0? 0"}))
        << "an empty field and a lettered one read as 0, with the flag false";
}

TEST_F(DialogScreenTest, AMessageBoxOverTheDialogKeepsItsTapsFromIt) {
    EXPECT_EQ(
        run({tapAt(kOpen), key(VK_BACK), key(VK_RETURN), snapshot(file("box.png")), tapAt(upperHalf(kColoursSpin)),
             noteText(IDC_COLOURS), press(u"OK"), noteText(IDC_COLOURS), typeText(u"9"), key(VK_RETURN)}),
        0);
    EXPECT_EQ(dialogs::record().refusals, std::vector<int>{IDOK});
    EXPECT_EQ(texts_, (std::vector<std::string>{"", ""})) << "the up-down under the box did not step";
    EXPECT_EQ(endings(), std::vector<std::string>{"1: 9 4 0"}) << "the focus came back to the colours field";
    const ppc::Surface box = shot("box.png");
    EXPECT_EQ(pixelAt(box, 120, 160), rgb(255, 255, 255));
    EXPECT_EQ(pixelAt(box, 8, 160), rgb(0, 0, 0)) << "the box's frame over the dialog";
}

TEST_F(DialogScreenTest, ACloseRequestCancelsTheDialogThroughItsCommand) {
    EXPECT_EQ(run({tapAt(kOpen), typeText(u"9"), closeRequest()}), 0);
    EXPECT_EQ(dialogs::record().cancels, 1) << "WM_COMMAND IDCANCEL, as Escape would send it";
    EXPECT_EQ(endings(), std::vector<std::string>{"2: 9 4 0"});
}

}  // namespace
