// Where the menu bar shows the program's buttons: "Menu" first, then the three image buttons.
#pragma once

#include <windows.h>

namespace app_test {

// Centres of the image buttons on the screen. The shell lays the buttons out from the left:
// "Menu" takes x 0 to 47, then each image button is its 16-pixel image with a 4-pixel margin on
// both sides, in the bar's bottom 26 pixels (read once from a snapshot).
inline constexpr POINT NEW_GAME_BUTTON{60, 307};
inline constexpr POINT VALIDATE_BUTTON{84, 307};
inline constexpr POINT GIVE_UP_BUTTON{108, 307};
// The soft input panel's button, at the bar's far right, there whatever window is active.
inline constexpr POINT INPUT_PANEL_BUTTON{228, 307};

}  // namespace app_test
