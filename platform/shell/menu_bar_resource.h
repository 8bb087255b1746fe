// Reading the SHMENUBAR resource that describes a menu bar: its menu and its buttons.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ppc::shell {

// One button, as seven 16-bit words: image, command, state, style, caption string, a reserved
// word, and the index of its popup in the menu.
struct MenuBarButtonDescription {
    int image = 0;  // a signed word: I_IMAGENONE (-2) for a text button
    std::uint16_t command = 0;
    std::uint8_t state = 0;
    std::uint8_t style = 0;
    std::uint16_t captionId = 0;
    std::uint16_t popupIndex = 0;
};

struct MenuBarDescription {
    std::uint16_t menuId = 0;
    std::vector<MenuBarButtonDescription> buttons;
};

// The menu identifier, the button count, then the buttons: exactly that many bytes, little-endian,
// with state and style each fitting a byte. False for anything else, reading nothing outside `bytes`.
bool readMenuBarDescription(std::span<const unsigned char> bytes, MenuBarDescription* description);

}  // namespace ppc::shell
