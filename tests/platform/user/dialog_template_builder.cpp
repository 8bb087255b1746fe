// Writing dialog templates field by field, little-endian, as the resource compiler does.
#include "dialog_template_builder.h"

namespace dialog_testing {

namespace {

void word(std::vector<unsigned char>& out, unsigned value) {
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

void dword(std::vector<unsigned char>& out, DWORD value) {
    word(out, value & 0xFFFF);
    word(out, value >> 16);
}

void text(std::vector<unsigned char>& out, const std::u16string& value) {
    for (char16_t unit : value) word(out, unit);
    word(out, 0);
}

void name(std::vector<unsigned char>& out, const Name& value) {
    if (const WORD* ordinal = std::get_if<WORD>(&value)) {
        word(out, 0xFFFF);
        word(out, *ordinal);
    } else {
        text(out, std::get<std::u16string>(value));
    }
}

}  // namespace

std::vector<unsigned char> buildTemplate(const DialogShape& shape) {
    std::vector<unsigned char> out;
    dword(out, shape.style);
    dword(out, shape.exStyle);
    word(out, static_cast<unsigned>(shape.items.size()));
    for (short v : {shape.x, shape.y, shape.cx, shape.cy}) word(out, static_cast<WORD>(v));
    word(out, 0);  // no menu
    word(out, 0);  // the dialog class
    text(out, shape.title);
    if (shape.style & DS_SETFONT) {
        word(out, shape.points);
        text(out, shape.face);
    }
    for (const ItemShape& item : shape.items) {
        while (out.size() % 4 != 0) out.push_back(0);
        dword(out, item.style);
        dword(out, 0);
        for (short v : {item.x, item.y, item.cx, item.cy}) word(out, static_cast<WORD>(v));
        word(out, item.id);
        name(out, item.windowClass);
        name(out, item.title);
        word(out, static_cast<unsigned>(item.creationData.size()));
        out.insert(out.end(), item.creationData.begin(), item.creationData.end());
    }
    return out;
}

}  // namespace dialog_testing
