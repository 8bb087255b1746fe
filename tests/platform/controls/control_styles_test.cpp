// The styles a control is made with: those the layer's controls do are taken, the others refuse the creation.
#include <algorithm>
#include <string>

#include <commctrl.h>

#include "control_test_fixture.h"
#include "core/trace.h"

namespace {

using control_testing::ControlTest;

// The platform's documented values of styles that the layer's controls do not do: their names
// are not in our headers, since nothing here may ask for them.
constexpr DWORD kCentredEdit = 0x0001, kRightEdit = 0x0002, kMultilineEdit = 0x0004, kUppercaseEdit = 0x0008,
                kLowercaseEdit = 0x0010, kPasswordEdit = 0x0020, kAutoVerticalScroll = 0x0040,
                kNoHideSelection = 0x0100, kWantReturn = 0x1000;
constexpr DWORD kRadioButton = 0x0004, kThreeState = 0x0005, kAutoThreeState = 0x0006, kGroupBox = 0x0007,
                kAutoRadioButton = 0x0009, kOwnerDrawButton = 0x000B, kNotifyingButton = 0x4000;
constexpr DWORD kBitmapStatic = 0x000E, kNotifyingStatic = 0x0100, kCentredImage = 0x0200;
constexpr DWORD kHorizontalUpDown = 0x0040;
constexpr DWORD kDialogModalFrame = 0x00000001, kClientEdge = 0x00000200, kContextHelp = 0x00000400;

struct StyleCase {
    const char* what;
    LPCWSTR className;
    DWORD style;  // besides WS_CHILD | WS_VISIBLE
    DWORD exStyle;
    DWORD error;  // 0: the control is made
};

using ControlStyles = ControlTest;

// The accepted rows are the styles the program's templates and the layer's own windows use.
TEST_F(ControlStyles, AStyleTheControlDoesIsTakenAndAnyOtherRefusesItsCreation) {
    constexpr DWORD kRefused = ERROR_NOT_SUPPORTED;
    // clang-format off
    const StyleCase cases[] = {
        {"the Options' number fields", u"EDIT",   WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0},
        {"digits only",                u"EDIT",   ES_NUMBER,                               0, 0},
        {"read-only",                  u"EDIT",   ES_READONLY | ES_AUTOHSCROLL,            0, 0},
        {"several lines",              u"EDIT",   kMultilineEdit | kWantReturn,            0, kRefused},
        {"a password's dots",          u"EDIT",   kPasswordEdit,                           0, kRefused},
        {"centred",                    u"EDIT",   kCentredEdit,                            0, kRefused},
        {"right-aligned",              u"EDIT",   kRightEdit,                              0, kRefused},
        {"upper case",                 u"EDIT",   kUppercaseEdit,                          0, kRefused},
        {"lower case",                 u"EDIT",   kLowercaseEdit,                          0, kRefused},
        {"scrolled up and down",       u"EDIT",   kAutoVerticalScroll,                     0, kRefused},
        {"selection kept in view",     u"EDIT",   kNoHideSelection | ES_AUTOHSCROLL,       0, kRefused},
        {"the Options' check box",     u"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP,            0, 0},
        {"a check box, text first",    u"BUTTON", BS_CHECKBOX | BS_LEFTTEXT,               0, 0},
        {"a box's buttons",            u"BUTTON", BS_PUSHBUTTON | WS_TABSTOP,              0, 0},
        {"its default one",            u"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP,           0, 0},
        {"a radio button",             u"BUTTON", kRadioButton,                            0, kRefused},
        {"an automatic radio button",  u"BUTTON", kAutoRadioButton,                        0, kRefused},
        {"a three-state box",          u"BUTTON", kThreeState,                             0, kRefused},
        {"an automatic three-state",   u"BUTTON", kAutoThreeState,                         0, kRefused},
        {"a group box",                u"BUTTON", kGroupBox,                               0, kRefused},
        {"owner-drawn",                u"BUTTON", kOwnerDrawButton,                        0, kRefused},
        {"notifying its focus",        u"BUTTON", BS_PUSHBUTTON | kNotifyingButton,        0, kRefused},
        {"the Options' labels",        u"STATIC", SS_LEFT | WS_GROUP,                      0, 0},
        {"the About box's version",    u"STATIC", SS_RIGHT | SS_NOPREFIX | WS_GROUP,       0, 0},
        {"its credits",                u"STATIC", SS_CENTER | WS_GROUP,                    0, 0},
        {"its icon",                   u"STATIC", SS_ICON,                                 0, 0},
        {"a line that never wraps",    u"STATIC", SS_LEFTNOWORDWRAP,                       0, 0},
        {"a bitmap",                   u"STATIC", kBitmapStatic,                           0, kRefused},
        {"notifying taps",             u"STATIC", SS_LEFT | kNotifyingStatic,              0, kRefused},
        {"a centred image",            u"STATIC", SS_ICON | kCentredImage,                 0, kRefused},
        {"the Options' spins",         UPDOWN_CLASSW,
         UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS,                 0, 0},
        {"wrapping, on the left",      UPDOWN_CLASSW, UDS_WRAP | UDS_ALIGNLEFT | UDS_NOTHOUSANDS, 0, 0},
        {"horizontal",                 UPDOWN_CLASSW, kHorizontalUpDown,                   0, kRefused},
        {"the About box's tool window", u"STATIC", SS_LEFT,                 WS_EX_TOOLWINDOW, 0},
        {"the Options' ok and place",  u"STATIC", SS_LEFT,   WS_EX_CAPTIONOKBTN | WS_EX_TOPMOST, 0},
        {"a sunken edge",              u"STATIC", SS_LEFT,                      kClientEdge, kRefused},
        {"a double border",            u"STATIC", SS_LEFT,                kDialogModalFrame, kRefused},
        {"a help button",              u"STATIC", SS_LEFT,                     kContextHelp, kRefused},
    };
    // clang-format on
    for (const StyleCase& c : cases) {
        for (const bool traced : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (traced ? ", traced" : ""));
            ppc::trace::enable(traced ? ppc::trace::kAllAreas : 0);
            testing::internal::CaptureStderr();
            SetLastError(ERROR_SUCCESS);
            HWND made = CreateWindowExW(c.exStyle, c.className, u"", WS_CHILD | WS_VISIBLE | c.style, 10, 10, 60, 22,
                                        parent(), nullptr, nullptr, nullptr);
            const DWORD error = GetLastError();
            const std::string said = testing::internal::GetCapturedStderr();
            ppc::trace::enable(0);
            EXPECT_EQ(made != nullptr, c.error == 0);
            EXPECT_EQ(c.error == 0 ? 0 : error, c.error);
            // One line for a refusal when traced, and none for a control made.
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), traced && c.error != 0 ? 1 : 0) << said;
            if (made) DestroyWindow(made);
        }
    }
}

TEST_F(ControlStyles, ARefusedStyleSaysWhichBitsTheLayerLacks) {
    const struct {
        LPCWSTR className;
        DWORD style, exStyle;
        std::string line;
    } cases[] = {
        {u"EDIT", kMultilineEdit | ES_AUTOHSCROLL, 0,
         "vornik: trace controls: CreateWindowExW: EDIT style 0x0004, which this layer's EDIT does not do (50)\n"},
        {u"BUTTON", kGroupBox | WS_GROUP, 0,
         "vornik: trace controls: CreateWindowExW: BUTTON style 0x0007, which this layer's BUTTON does not do (50)\n"},
        {u"STATIC", SS_LEFT, kClientEdge,
         "vornik: trace user: CreateWindowExW: extended style 0x00000200, which this layer's windows do not do (50)\n"},
    };
    for (const auto& c : cases) {
        ppc::trace::enable(ppc::trace::kAllAreas);
        testing::internal::CaptureStderr();
        EXPECT_EQ(CreateWindowExW(c.exStyle, c.className, u"", WS_CHILD | c.style, 0, 0, 10, 10, parent(), nullptr,
                                  nullptr, nullptr),
                  nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
        ppc::trace::enable(0);
    }
}

}  // namespace
