// The checks read the screen with the app tests' readers of the board, the palette and the boxes.
#include "screen_checks.h"

#include "app/board_on_screen.h"

namespace e2e {

namespace {

// The "Menu" popup's frame, and a point of its last item's white ground.
constexpr RECT MENU_POPUP_FRAME{0, 209, 138, 293};
constexpr POINT QUITTER_GROUND{130, 288};

std::string seenOrNothing(bool wanted, const std::string& seen) {
    return wanted ? std::string() : seen;
}

}  // namespace

ScreenCheck rowShows(int row, const std::string& pegs, const std::string& markers, int currentRow) {
    return [=](const ppc::Surface& screen) {
        const int holes = static_cast<int>(pegs.size());
        const std::string seenPegs = app_test::pegsAt(screen, app_test::rowTop(row), holes);
        const std::string seenMarkers = app_test::markersAt(screen, app_test::rowTop(row), holes);
        const int seenMarker = app_test::rowMarkerAt(screen);
        return seenOrNothing(seenPegs == pegs && seenMarkers == markers && seenMarker == currentRow,
                             "row " + std::to_string(row) + " pegs " + seenPegs + " markers " + seenMarkers +
                                 ", the current-row marker at " + std::to_string(seenMarker));
    };
}

ScreenCheck keyedRowShows(int row, const std::string& pegs, const std::string& frame) {
    return [=](const ppc::Surface& screen) {
        const int holes = static_cast<int>(pegs.size());
        const std::string seenPegs = app_test::pegsAt(screen, app_test::rowTop(row), holes);
        const std::string seenFrame = app_test::keyCursorAt(screen, holes);
        return seenOrNothing(seenPegs == pegs && seenFrame == frame,
                             "row " + std::to_string(row) + " pegs " + seenPegs + ", the frame " + seenFrame);
    };
}

ScreenCheck paletteShows(POINT tap, int colorCount) {
    return [=](const ppc::Surface& screen) {
        const std::vector<int> swatches = app_test::swatchesAt(screen, app_test::paletteCorner(tap, colorCount));
        std::string seen = "swatches";
        for (int colour : swatches) seen += " " + std::to_string(colour);
        return seenOrNothing(static_cast<int>(swatches.size()) == colorCount, seen);
    };
}

ScreenCheck boxShows(const app_test::BoxLook& box) {
    return [=](const ppc::Surface& screen) { return app_test::boxDifference(screen, box); };
}

ScreenCheck secretShows(const std::string& pegs) {
    return [=](const ppc::Surface& screen) {
        const int holes = static_cast<int>(pegs.size());
        const std::string seen = app_test::pegsAt(screen, app_test::SECRET_TOP, holes);
        const bool separator = app_test::separatorShown(screen, holes);
        return seenOrNothing(separator && seen == pegs,
                             std::string(separator ? "the separator" : "no separator") + ", secret " + seen);
    };
}

ScreenCheck menuPopupShows() {
    return [](const ppc::Surface& screen) {
        const RECT frame = MENU_POPUP_FRAME;
        // clang-format off
        const POINT corners[] = {
            {frame.left,  frame.top},
            {frame.right, frame.top},
            {frame.left,  frame.bottom},
            {frame.right, frame.bottom},
        };
        // clang-format on
        bool shown = screen.at(QUITTER_GROUND.x, QUITTER_GROUND.y) == 0xFFFFFF;
        for (const POINT corner : corners) shown = shown && screen.at(corner.x, corner.y) == 0x000000;
        return seenOrNothing(shown, "no popup framed at (0, 209) to (138, 293)");
    };
}

ScreenCheck menuShows(const std::vector<std::u16string>& items) {
    return [items](const ppc::Surface& screen) { return app_test::menuDifference(screen, items); };
}

}  // namespace e2e
