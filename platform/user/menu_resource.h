// Reading MENU resources: the template format as the resource compiler writes it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ppc::user {

struct MenuTemplateItem {
    std::uint16_t flags = 0;  // the item's MF_ flags, MF_END and MF_POPUP taken out
    std::uint16_t id = 0;     // a command item's identifier
    bool popup = false;
    bool separator = false;
    std::u16string text;
    std::vector<MenuTemplateItem> children;  // a popup's items
};

// Reads a MENU resource: a header (version 0, offset), then items, each a flags word, for a
// command item an identifier word, and a zero-terminated UTF-16 text; a popup's items follow it;
// MF_END marks the last item of each level. Answers false for anything else, reading nothing
// beyond `bytes`.
bool parseMenuTemplate(std::span<const std::uint8_t> bytes, std::vector<MenuTemplateItem>* items);

}  // namespace ppc::user
