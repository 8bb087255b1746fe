// What the tests wait for on the window's screen, each saying what it sees when it is not there yet.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "app/reference_screens.h"
#include "desktop_window.h"

namespace e2e {

// Where the player points, read once from snapshots of these screens: the "Menu" button of the
// menu bar, "Quitter" in the popup that it opens, the OK button of a one-line message box.
inline constexpr POINT MENU_BUTTON{24, 307};
inline constexpr POINT QUITTER_ITEM{40, 283};
inline constexpr POINT BOX_OK_BUTTON{120, 182};

// Guess row `row` with these pegs and markers (as app_test::pegsAt and markersAt spell them), the
// current-row marker beside row `currentRow`.
ScreenCheck rowShows(int row, const std::string& pegs, const std::string& markers, int currentRow);
// Guess row `row` with these pegs, and the keyboard cursor's frame as app_test::keyCursorAt says it.
ScreenCheck keyedRowShows(int row, const std::string& pegs, const std::string& frame);
// The palette of `colorCount` colours opened by a tap at `tap`.
ScreenCheck paletteShows(POINT tap, int colorCount);
// Exactly this message box over the board.
ScreenCheck boxShows(const app_test::BoxLook& box);
// The separator and the secret below it.
ScreenCheck secretShows(const std::string& pegs);
// The "Menu" popup, open above the menu bar.
ScreenCheck menuPopupShows();
// Exactly the "Menu" popup of these items ("" a separator), as the layer draws them.
ScreenCheck menuShows(const std::vector<std::u16string>& items);

}  // namespace e2e
