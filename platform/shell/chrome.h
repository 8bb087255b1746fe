// The shell's chrome: the bars at the top and the bottom of the screen, always above the program.
#pragma once

#include <windows.h>

#include "user/layer_windows.h"

namespace ppc::shell {

// The soft input panel's button takes this much of the bottom bar's right end; the active
// window's menu bar shows on the rest.
constexpr int kSipButtonWidth = 32;
constexpr int kBottomBarTop = 320 - user::kMenuBarHeight;
constexpr RECT kMenuBarRect{0, kBottomBarTop, 240 - kSipButtonWidth, 320};

// The navigation bar: the top 26 pixels, dark blue, with the active window's title in white and,
// when the active window has WS_EX_CAPTIONOKBTN (SHIDIF_DONEBUTTON sets it), an "ok" button at
// its right that sends IDOK to that window.
HWND createNavigationBar();
HWND navigationBar();
// The "ok" button's place on the navigation bar (its client coordinates are the screen's).
constexpr RECT kOkButtonRect{204, 4, 236, 22};

// The bottom bar: the bottom 26 pixels, light grey, with the soft input panel's button at its far
// right, which raises or lowers the panel.
HWND createBottomBar();
HWND bottomBar();

// Both bars and the (hidden) input panel, at start-up. False when one could not be made.
bool createChrome();

// Tells the chrome again what the active window shows (its title, its "ok").
void refreshChrome();

}  // namespace ppc::shell
