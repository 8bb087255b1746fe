// The menu bar's failures: the system's text or the code, named by the failed step.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "board_on_screen.h"
#include "program_run.h"
#include "reference_screens.h"
#include "support/case_names.h"

namespace app_test {
namespace {

// What the device says for a code, as the box must show it.
std::u16string systemText(DWORD code) {
    WCHAR text[256] = {};
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, code, 0, text, 256, nullptr);
    return text;
}

TEST(ErrorBox, TheCodesOfTheseTestsAreKnownOrUnknownToTheDevice) {
    EXPECT_FALSE(systemText(ERROR_NOT_ENOUGH_MEMORY).empty());
    EXPECT_FALSE(systemText(ERROR_INVALID_WINDOW_HANDLE).empty());
    EXPECT_TRUE(systemText(0x2A000001).empty());
}

struct MenuBarFault {
    const char* fault;
    BoxLook box;
};

void PrintTo(const MenuBarFault& c, std::ostream* out) {
    *out << c.fault;
}

class NoMenuBar : public testing::TestWithParam<MenuBarFault> {};

// The quit request comes before the later steps, whose boxes it ends at once as any modal loop
// ends on a pending quit; then the program ends as on a close, its game saved.
TEST_P(NoMenuBar, IsReportedAndTheProgramEndsAfterSavingTheGame) {
    Device device;
    Script script;
    script.snapshot(device.shotFile("menu_bar.png")).press("OK");
    script.snapshot(device.shotFile("after.png"));
    const auto result = device.run(script, GetParam().fault);
    ASSERT_TRUE(endedCleanly(result));
    EXPECT_EQ(boxDifference(device.shot("menu_bar.png"), GetParam().box), "");
    EXPECT_FALSE(std::filesystem::exists(device.shotFile("after.png"))) << "the program ended before it waited again";
    EXPECT_EQ(testing_support::readFile(device.savedGamePath()).size(), 24u);
    EXPECT_EQ(device.setting("NBTrous"), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, NoMenuBar,
    testing::Values(
        MenuBarFault{"SHCreateMenuBar=8", {systemText(ERROR_NOT_ENOUGH_MEMORY), u"SHCreateMenuBar", MB_ICONERROR}},
        MenuBarFault{"SHCreateMenuBar=0x2A000001", {u"Err : 0x2A000001", u"SHCreateMenuBar", MB_ICONERROR}},
        MenuBarFault{"SHCreateMenuBar=0xDEADBEEF", {u"Err : 0xDEADBEEF", u"SHCreateMenuBar", MB_ICONERROR}},
        // A known code whose text cannot be had (too long for the box's 256 characters, say).
        MenuBarFault{"SHCreateMenuBar=8;FormatMessageW=122", {u"Err : 0x00000008", u"SHCreateMenuBar", MB_ICONERROR}}),
    testing_support::namedBy(&MenuBarFault::fault));

struct LaterFault {
    const char* fault;
    const char16_t* caption;
};

void PrintTo(const LaterFault& c, std::ostream* out) {
    *out << c.fault;
}

class ToolbarStep : public testing::TestWithParam<LaterFault> {};

TEST_P(ToolbarStep, IsReportedAndTheProgramGoesOn) {
    Device device;
    Script script;
    script.snapshot(device.shotFile("box.png")).press("OK").snapshot(device.shotFile("board.png"));
    script.menuCommand("Quitter");
    const auto result = device.run(script, GetParam().fault);
    ASSERT_TRUE(endedCleanly(result));
    EXPECT_EQ(boxDifference(device.shot("box.png"), {systemText(ERROR_OUTOFMEMORY), GetParam().caption, MB_ICONERROR}),
              "");
    const ppc::Surface board = device.shot("board.png");
    EXPECT_EQ(navigationBarDifference(board, u"Vornik", false), "") << "no other box";
    EXPECT_EQ(pegsAt(board, rowTop(0), 3), "___");
    EXPECT_TRUE(std::filesystem::exists(device.savedGamePath()));
}

INSTANTIATE_TEST_SUITE_P(Steps, ToolbarStep,
                         testing::Values(LaterFault{"CommandBar_AddBitmap=14", u"AddBitmap"},
                                         LaterFault{"TB_ADDBUTTONS=14", u"AddButtons"}),
                         testing_support::namedBy(&LaterFault::fault));

}  // namespace
}  // namespace app_test
