// Reading DLGTEMPLATE and DLGTEMPLATEEX data field by field, never past the end of the bytes given.
#include "user/dialog_template.h"

#include "core/le_reader.h"
#include "kernel/failure.h"

namespace ppc::user {

namespace {

constexpr std::uint16_t kOrdinalMark = 0xFFFF;
constexpr std::uint16_t kExtendedSignature = 0xFFFF;
// The smallest an item can be: its fixed part and three one-word fields (class, title, data size).
constexpr std::size_t kSmallestStandardItem = 18 + 3 * 2;
constexpr std::size_t kSmallestExtendedItem = 24 + 3 * 2;

// 0x0000: none; 0xFFFF then an ordinal; anything else starts a string.
bool name(LeReader& in, TemplateName* out, bool noneAllowed) {
    const std::uint16_t first = in.u16();
    *out = TemplateName{};
    if (first == 0 && noneAllowed) return in.ok();
    if (first == kOrdinalMark) {
        out->kind = TemplateName::Kind::Ordinal;
        out->ordinal = in.u16();
        return in.ok();
    }
    out->kind = TemplateName::Kind::Text;
    if (first != 0) out->text = static_cast<char16_t>(first) + in.text16();
    return in.ok();
}

bool places(LeReader& in, DialogUnits* place) {
    place->x = in.s16();
    place->y = in.s16();
    place->cx = in.s16();
    place->cy = in.s16();
    return in.ok();
}

bool isExtended(std::span<const unsigned char> bytes) {
    LeReader peek(bytes);
    const std::uint16_t version = peek.u16();
    const std::uint16_t signature = peek.u16();
    return peek.ok() && version == 1 && signature == kExtendedSignature;
}

bool header(LeReader& in, DialogTemplate* out, std::uint16_t* count) {
    if (out->extended) {
        in.skip(2 + 2 + 4);  // version, signature, help id
        out->exStyle = in.u32();
        out->style = in.u32();
    } else {
        out->style = in.u32();
        out->exStyle = in.u32();
    }
    *count = in.u16();
    return places(in, &out->place) && name(in, &out->menu, true) && name(in, &out->windowClass, true) &&
           name(in, &out->title, true);
}

bool font(LeReader& in, DialogTemplate* out) {
    out->hasFont = (out->style & DS_SETFONT) != 0;
    if (!out->hasFont) return in.ok();
    out->pointSize = in.u16();
    if (out->extended) {
        out->weight = in.u16();
        out->italic = in.u8() != 0;
        in.u8();  // charset
    }
    out->faceName = in.text16();
    return in.ok();
}

// The extended form has a help id first, the two styles the other way round and a double-word id.
bool fixedPart(LeReader& in, bool extended, DialogItemTemplate* item) {
    if (extended) {
        in.skip(4);  // help id
        item->exStyle = in.u32();
        item->style = in.u32();
    } else {
        item->style = in.u32();
        item->exStyle = in.u32();
    }
    places(in, &item->place);
    item->id = extended ? in.u32() : in.u16();
    return in.ok();
}

// The standard form's size word counts the data after it; so does the extended form's.
bool creationData(LeReader& in, DialogItemTemplate* item) {
    const std::size_t start = in.position();
    const std::uint16_t size = in.u16();
    if (size == 0 || !in.skip(size)) return in.ok();
    item->creationData = in.since(start);
    return true;
}

bool item(LeReader& in, bool extended, DialogItemTemplate* out) {
    in.alignTo(4);
    return fixedPart(in, extended, out) && name(in, &out->windowClass, false) && name(in, &out->title, false) &&
           creationData(in, out);
}

bool readAll(std::span<const unsigned char> bytes, DialogTemplate* out) {
    *out = DialogTemplate{};
    out->extended = isExtended(bytes);
    // Offsets count from the template's first byte, which is where alignment counts from.
    LeReader in(bytes);
    std::uint16_t count = 0;
    if (!header(in, out, &count) || !font(in, out)) return false;
    // A count that the bytes left could never hold is refused before anything is set aside for it.
    const std::size_t smallest = out->extended ? kSmallestExtendedItem : kSmallestStandardItem;
    if (count > in.remaining() / smallest) return false;
    out->items.resize(count);
    for (DialogItemTemplate& entry : out->items) {
        if (!item(in, out->extended, &entry)) return false;
    }
    return true;
}

}  // namespace

bool readDialogTemplate(std::span<const unsigned char> bytes, DialogTemplate* out) {
    if (readAll(bytes, out)) return true;
    *out = DialogTemplate{};
    kernel::refuse(ERROR_INVALID_DATA, "a dialog template that cannot be read");
    return false;
}

std::u16string_view predefinedClassName(std::uint16_t ordinal) {
    switch (ordinal) {
        case 0x0080: return u"Button";
        case 0x0081: return u"Edit";
        case 0x0082: return u"Static";
        case 0x0083: return u"ListBox";
        case 0x0084: return u"ScrollBar";
        case 0x0085: return u"ComboBox";
        default: return {};
    }
}

}  // namespace ppc::user
