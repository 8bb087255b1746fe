// The soft input panel: a small keyboard just above the bottom bar, and the dialogs that follow it.
#pragma once

#include <vector>

#include <windows.h>

#include "display/device_geometry.h"
#include "user/layer_windows.h"

namespace ppc::shell {

constexpr RECT kInputPanelRect{0, display::kInputPanelTop, display::kScreenWidth,
                               display::kInputPanelTop + display::kInputPanelHeight};
constexpr RECT kWorkArea{0, display::kWorkAreaTop, display::kScreenWidth, display::kWorkAreaBottom};

// One key of the panel, in the panel's client coordinates (screen y less the panel's top).
struct PanelKey {
    enum class Kind { Character, Backspace, Enter, Shift };
    Kind kind = Kind::Character;
    char16_t character = 0;  // Character: what it types without shift (space included)
    RECT rect{};
};

// The keys of the device's language, row by row from the top, each row from the left
// (keyboard_layout.cpp).
const std::vector<PanelKey>& panelKeys();
// The key at a point of the panel, or null.
const PanelKey* panelKeyAt(POINT clientPoint);
// The character a key types with shift held: capitals for the letters, the same for the rest.
char16_t shiftedCharacter(char16_t character);

// The panel's window, made hidden at start-up (or on first need, when a test has no chrome).
HWND createInputPanel();

bool inputPanelIsOn();
// Raises or lowers the panel. When that changes its state, the dialogs that follow it are sized
// again, then every top-level window receives WM_SETTINGCHANGE with SPI_SETSIPINFO. False when the
// panel's window could not be made.
bool setInputPanel(bool on);

// The work area, less the panel while it is on.
RECT visibleDesktop();

// SHIDIF_SIZEDLG: `dialog` takes visibleDesktop() now and each time the panel goes up or down
// (`follow` false stops that). False when the panel's window could not be made.
bool followInputPanel(HWND dialog, bool follow);

}  // namespace ppc::shell
