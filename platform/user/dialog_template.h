// Dialog templates read out of a byte span, in the standard and the extended form the resource compiler writes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

namespace ppc::user {

// A template's menu, class or title field: absent, an ordinal, or a string.
struct TemplateName {
    enum class Kind : std::uint8_t { None, Ordinal, Text };
    Kind kind = Kind::None;
    std::uint16_t ordinal = 0;
    std::u16string text;
};

// Coordinates and sizes in dialog units.
struct DialogUnits {
    short x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogItemTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    DialogUnits place;
    DWORD id = 0;  // a WORD in the standard form
    TemplateName windowClass;
    TemplateName title;
    // The creation data with its leading size word, as WM_CREATE hands it on; empty without data.
    std::span<const unsigned char> creationData;
};

struct DialogTemplate {
    bool extended = false;
    DWORD style = 0;
    DWORD exStyle = 0;
    DialogUnits place;
    TemplateName menu;
    TemplateName windowClass;
    TemplateName title;
    bool hasFont = false;  // DS_SETFONT
    WORD pointSize = 0;
    WORD weight = 0;  // the extended form's; 0 in the standard one
    bool italic = false;
    std::u16string faceName;
    std::vector<DialogItemTemplate> items;
};

// Reads a whole template; every size and offset is checked against `bytes`. False, with
// ERROR_INVALID_DATA, for one that is truncated or inconsistent (the creation data of an item
// keeps pointing into `bytes`).
bool readDialogTemplate(std::span<const unsigned char> bytes, DialogTemplate* out);

// The class that a control's class ordinal 0x0080..0x0085 stands for ("Button", "Edit", ...);
// empty for any other ordinal.
std::u16string_view predefinedClassName(std::uint16_t ordinal);

}  // namespace ppc::user
