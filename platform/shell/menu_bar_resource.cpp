// The SHMENUBAR reader: a walk over 16-bit words whose count is checked before any button is read.
#include "shell/menu_bar_resource.h"

#include "core/le_reader.h"

namespace ppc::shell {

namespace {

constexpr std::size_t kHeaderWords = 2;
constexpr std::size_t kButtonWords = 7;

bool fitsByte(std::uint16_t word) {
    return word <= 0xFF;
}

}  // namespace

bool readMenuBarDescription(std::span<const unsigned char> bytes, MenuBarDescription* description) {
    LeReader reader(bytes);
    if (bytes.size() % 2 != 0 || reader.remaining() < 2 * kHeaderWords) return false;
    MenuBarDescription read;
    read.menuId = reader.u16();
    const std::size_t count = reader.u16();
    // The buttons are all that is left.
    if (reader.remaining() != 2 * count * kButtonWords) return false;
    for (std::size_t i = 0; i < count; ++i) {
        MenuBarButtonDescription button;
        button.image = reader.s16();
        button.command = reader.u16();
        const std::uint16_t state = reader.u16();
        const std::uint16_t style = reader.u16();
        if (!fitsByte(state) || !fitsByte(style)) return false;
        button.state = static_cast<std::uint8_t>(state);
        button.style = static_cast<std::uint8_t>(style);
        button.captionId = reader.u16();
        reader.skip(2);  // reserved
        button.popupIndex = reader.u16();
        read.buttons.push_back(button);
    }
    if (!reader.ok()) return false;
    *description = std::move(read);
    return true;
}

}  // namespace ppc::shell
