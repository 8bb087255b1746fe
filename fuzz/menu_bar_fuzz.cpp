// Fuzz target: any bytes as an SHMENUBAR resource.
#include <span>

#include "fuzz/fuzz_target.h"
#include "shell/menu_bar_resource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using ppc::shell::MenuBarDescription;
    MenuBarDescription description;
    // A marker set beforehand, so that a refused read which still wrote menuId is noticed.
    description.menuId = 0xBEEF;
    if (!ppc::shell::readMenuBarDescription(std::span(data, size), &description)) {
        fuzz::expect(description.menuId == 0xBEEF && description.buttons.empty(),
                     "a refused description changed what it was given");
        return 0;
    }
    // Four bytes stand before the buttons and each takes 14, so two buttons need exactly 32 bytes.
    fuzz::expect(size == 4 + 14 * description.buttons.size(), "the buttons are not all the bytes");
    for (const ppc::shell::MenuBarButtonDescription& button : description.buttons) {
        // FFFF must come out as -1; read as unsigned, 65535 would fail here.
        fuzz::expect(button.image >= -32768 && button.image <= 32767, "an image that is no signed word");
    }
    return 0;
}
