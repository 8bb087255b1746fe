// The shell's chrome: the bars at the top and the bottom of the screen, always above the program.
#pragma once

#include <windows.h>

#include "display/device_geometry.h"
#include "user/layer_windows.h"

namespace ppc::shell {

// The soft input panel's button takes this much of the bottom bar's right end; the active
// window's menu bar shows on the rest.
constexpr int kSipButtonWidth = 32;
constexpr RECT kMenuBarRect{0, display::kMenuBarTop, display::kScreenWidth - kSipButtonWidth, display::kScreenHeight};

// The navigation bar: across the top of the screen, dark blue, with the active window's title in white and,
// when the active window has WS_EX_CAPTIONOKBTN (SHIDIF_DONEBUTTON sets it), an "ok" button at
// its right that sends IDOK to that window.
HWND createNavigationBar();
HWND navigationBar();
// The "ok" button's place on the navigation bar (its client coordinates are the screen's): 32
// pixels wide, 4 in from the bar's right end, its top and its bottom.
constexpr RECT kOkButtonRect{display::kScreenWidth - 4 - 32, 4, display::kScreenWidth - 4,
                             display::kNavigationBarHeight - 4};

// The bottom bar: across the bottom of the screen, light grey, with the soft input panel's button at its far
// right, which raises or lowers the panel.
HWND createBottomBar();
HWND bottomBar();

// Both bars and the (hidden) input panel, at start-up. False when one could not be made.
bool createChrome();

// Tells the chrome again what the active window shows (its title, its "ok").
void refreshChrome();

}  // namespace ppc::shell
