// The device's geometry: its screen, and the bars and the soft input panel its shell lays on it.
// Every other size of the layer's screen is derived from these.
#pragma once

namespace ppc::display {

// The screen, in pixels.
constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;

// The shell's bars, each the screen's whole width: the navigation bar at the top, the menu bar at
// the bottom.
constexpr int kNavigationBarHeight = 26;
constexpr int kMenuBarHeight = 26;
constexpr int kMenuBarTop = kScreenHeight - kMenuBarHeight;

// The work area between the bars, where a top-level window of default placement goes.
constexpr int kWorkAreaTop = kNavigationBarHeight;
constexpr int kWorkAreaBottom = kMenuBarTop;
constexpr int kWorkAreaHeight = kWorkAreaBottom - kWorkAreaTop;

// The soft input panel, the screen's whole width, just above the menu bar while it is on.
constexpr int kInputPanelHeight = 80;
constexpr int kInputPanelTop = kMenuBarTop - kInputPanelHeight;

}  // namespace ppc::display
