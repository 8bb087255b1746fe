// SHSipInfo as the device answers it: sizes, actions, the rectangles, and who hears of a change.
// Sources: documented behaviour of SHSipInfo (SIPINFO, its actions, WM_SETTINGCHANGE to the top-level windows), unless
// a test says otherwise; the rectangles are the device's screen, the program's need.
#include <aygshell.h>

#include <gtest/gtest.h>

#include "core/faults.h"
#include "shell_fixture.h"

namespace shell_testing {

namespace {

using Lines = std::vector<std::string>;

class SipInfoTest : public ShellTest {
protected:
    static BOOL setPanel(bool on, DWORD size = SIPINFO_DEVICE_SIZE) {
        SIPINFO info{};
        info.cbSize = size;
        info.fdwFlags = on ? SIPF_ON : SIPF_OFF;
        return SHSipInfo(SPI_SETSIPINFO, 0, &info, 0);
    }
};

// The program's need: the device's cbSize, 48, as well as the layer's own sizeof.
TEST_F(SipInfoTest, TheDevicesSizeAndOursAreTakenOtherSizesAndActionsRefused) {
    openScreen();
    struct Case {
        const char* what;
        UINT action;
        DWORD size;
        bool withStructure;
        BOOL result;
        DWORD error;  // when it fails
    };
    const auto own = static_cast<DWORD>(sizeof(SIPINFO));
    // clang-format off
    const Case cases[] = {
        {"asked with the device's 48", SPI_GETSIPINFO, 48,  true,  TRUE,  0},
        {"asked with our own size",    SPI_GETSIPINFO, own, true,  TRUE,  0},
        {"set with the device's 48",   SPI_SETSIPINFO, 48,  true,  TRUE,  0},
        {"set with our own size",      SPI_SETSIPINFO, own, true,  TRUE,  0},
        {"cbSize 0",                   SPI_GETSIPINFO, 0,   true,  FALSE, ERROR_INVALID_PARAMETER},
        {"cbSize 47",                  SPI_GETSIPINFO, 47,  true,  FALSE, ERROR_INVALID_PARAMETER},
        {"cbSize 49",                  SPI_GETSIPINFO, 49,  true,  FALSE, ERROR_INVALID_PARAMETER},
        {"cbSize 36",                  SPI_SETSIPINFO, 36,  true,  FALSE, ERROR_INVALID_PARAMETER},
        {"no structure",               SPI_GETSIPINFO, 48,  false, FALSE, ERROR_INVALID_PARAMETER},
        {"no structure to set",        SPI_SETSIPINFO, 48,  false, FALSE, ERROR_INVALID_PARAMETER},
        {"an action it does not know", 226,            48,  true,  FALSE, ERROR_INVALID_PARAMETER},
    };
    // clang-format on
    for (const Case& c : cases) {
        SIPINFO info{};
        info.cbSize = c.size;
        SetLastError(0);
        EXPECT_EQ(SHSipInfo(c.action, 0, c.withStructure ? &info : nullptr, 0), c.result) << c.what;
        if (!c.result) {
            EXPECT_EQ(GetLastError(), c.error) << c.what;
        }
    }
}

TEST_F(SipInfoTest, TheRectanglesWithThePanelOffAndOn) {
    openScreen();
    struct Case {
        bool on;
        DWORD flags;
        const char* visibleDesktop;
        const char* sipRect;
    };
    // clang-format off
    const Case cases[] = {
        {false, SIPF_OFF, "0,26,240,294", "0,214,240,294"},
        {true,  SIPF_ON,  "0,26,240,214", "0,214,240,294"},
        {false, SIPF_OFF, "0,26,240,294", "0,214,240,294"},
    };
    // clang-format on
    for (const Case& c : cases) {
        ASSERT_TRUE(setPanel(c.on));
        SIPINFO info{};
        info.cbSize = SIPINFO_DEVICE_SIZE;
        info.dwImDataSize = 99;
        ASSERT_TRUE(SHSipInfo(SPI_GETSIPINFO, 0, &info, 0));
        EXPECT_EQ(info.fdwFlags, c.flags) << c.on;
        EXPECT_EQ(rectText(info.rcVisibleDesktop), c.visibleDesktop) << c.on;
        EXPECT_EQ(rectText(info.rcSipRect), c.sipRect) << c.on;
        EXPECT_EQ(info.dwImDataSize, 0u);
    }
}

TEST_F(SipInfoTest, EveryTopLevelWindowHearsOfAChangeAndOnlyOfAChange) {
    openScreen();
    makeWindow("main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    makeWindow("other", WS_POPUP | WS_VISIBLE, 0, 40, 100, 50);
    const std::set<UINT> settings{WM_SETTINGCHANGE};
    clearNotes();
    ASSERT_TRUE(setPanel(true));
    EXPECT_EQ(notes(settings), (Lines{"other WM_SETTINGCHANGE 224", "main WM_SETTINGCHANGE 224"})) << "topmost first";
    clearNotes();
    ASSERT_TRUE(setPanel(true));
    EXPECT_EQ(notes(settings), Lines{}) << "already up";
    ASSERT_TRUE(setPanel(false));
    EXPECT_EQ(notes(settings), (Lines{"other WM_SETTINGCHANGE 224", "main WM_SETTINGCHANGE 224"}));
}

TEST_F(SipInfoTest, TheProgramsWayOfRaisingItKeepsWhatItRead) {
    openScreen();
    SIPINFO info{};
    info.cbSize = SIPINFO_DEVICE_SIZE;
    ASSERT_TRUE(SHSipInfo(SPI_GETSIPINFO, 0, &info, 0));
    info.fdwFlags |= SIPF_ON | SIPF_DOCKED;
    ASSERT_TRUE(SHSipInfo(SPI_SETSIPINFO, 0, &info, 0));
    pump();
    SIPINFO now{};
    now.cbSize = SIPINFO_DEVICE_SIZE;
    ASSERT_TRUE(SHSipInfo(SPI_GETSIPINFO, 0, &now, 0));
    EXPECT_EQ(now.fdwFlags, static_cast<DWORD>(SIPF_ON));
    EXPECT_EQ(screenPixel(0, 214), sysColour(COLOR_BTNSHADOW)) << "the keys' grid";
    EXPECT_EQ(screenPixel(3, 217), 0xFFFFFFu) << "the first key's face";
}

// The layer's own: faults on request.
TEST_F(SipInfoTest, AFaultFailsItWithTheFaultsCode) {
    openScreen();
    ASSERT_TRUE(ppc::faults::configure("SHSipInfo=5"));
    SIPINFO info{};
    info.cbSize = SIPINFO_DEVICE_SIZE;
    EXPECT_FALSE(SHSipInfo(SPI_GETSIPINFO, 0, &info, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

}  // namespace

}  // namespace shell_testing
