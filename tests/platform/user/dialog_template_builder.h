// Dialog templates built in memory in the standard form, for the tests that need ones no compiler writes.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <windows.h>

namespace dialog_testing {

// The predefined classes' ordinals.
constexpr WORD kButton = 0x0080;
constexpr WORD kEdit = 0x0081;
constexpr WORD kStatic = 0x0082;

// A class or title: an ordinal or a string.
using Name = std::variant<WORD, std::u16string>;

struct ItemShape {
    DWORD style = WS_CHILD | WS_VISIBLE;
    short x = 0, y = 0, cx = 10, cy = 10;
    WORD id = 0;
    Name windowClass = kStatic;
    Name title = std::u16string();
    std::vector<unsigned char> creationData;
};

struct DialogShape {
    DWORD style = WS_POPUP | DS_SETFONT;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 100, cy = 60;
    std::u16string title;
    WORD points = 8;
    std::u16string face = u"MS Sans Serif";
    std::vector<ItemShape> items;
};

// The template's bytes, each item DWORD-aligned from the first byte.
std::vector<unsigned char> buildTemplate(const DialogShape& shape);

inline LPCDLGTEMPLATEW asTemplate(const std::vector<unsigned char>& bytes) {
    return reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data());
}

}  // namespace dialog_testing
