// Writing dialog templates field by field, little-endian, as the resource compiler does.
#include "dialog_template_builder.h"

#include "support/le_bytes.h"

namespace dialog_testing {

namespace {

using testing_support::putDword;
using testing_support::putWord;

void text(std::vector<unsigned char>& out, const std::u16string& value) {
    testing_support::putUnits(out, value);
    putWord(out, 0);
}

void name(std::vector<unsigned char>& out, const Name& value) {
    if (const WORD* ordinal = std::get_if<WORD>(&value)) {
        putWord(out, 0xFFFF);
        putWord(out, *ordinal);
    } else {
        text(out, std::get<std::u16string>(value));
    }
}

}  // namespace

std::vector<unsigned char> buildTemplate(const DialogShape& shape) {
    std::vector<unsigned char> out;
    putDword(out, shape.style);
    putDword(out, shape.exStyle);
    putWord(out, static_cast<unsigned>(shape.items.size()));
    for (short v : {shape.x, shape.y, shape.cx, shape.cy}) putWord(out, static_cast<WORD>(v));
    putWord(out, 0);  // no menu
    putWord(out, 0);  // the dialog class
    text(out, shape.title);
    if (shape.style & DS_SETFONT) {
        putWord(out, shape.points);
        text(out, shape.face);
    }
    for (const ItemShape& item : shape.items) {
        while (out.size() % 4 != 0) out.push_back(0);
        putDword(out, item.style);
        putDword(out, 0);
        for (short v : {item.x, item.y, item.cx, item.cy}) putWord(out, static_cast<WORD>(v));
        putWord(out, item.id);
        name(out, item.windowClass);
        name(out, item.title);
        putWord(out, static_cast<unsigned>(item.creationData.size()));
        out.insert(out.end(), item.creationData.begin(), item.creationData.end());
    }
    return out;
}

}  // namespace dialog_testing
