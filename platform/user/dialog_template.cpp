// Reading DLGTEMPLATE and DLGTEMPLATEEX data field by field, never past the end of the bytes given.
#include "user/dialog_template.h"

namespace ppc::user {

namespace {

constexpr std::uint16_t kOrdinalMark = 0xFFFF;
constexpr std::uint16_t kExtendedSignature = 0xFFFF;
// The smallest an item can be: its fixed part and three one-word fields (class, title, data size).
constexpr std::size_t kSmallestStandardItem = 18 + 3 * 2;
constexpr std::size_t kSmallestExtendedItem = 24 + 3 * 2;

// Offsets are kept relative to the template's first byte, which is where alignment counts from.
class TemplateReader {
public:
    explicit TemplateReader(std::span<const unsigned char> bytes) : bytes_(bytes) {}

    std::size_t remaining() const { return offset_ <= bytes_.size() ? bytes_.size() - offset_ : 0; }

    bool word(std::uint16_t* value) {
        if (remaining() < 2) return false;
        *value = static_cast<std::uint16_t>(bytes_[offset_] | (bytes_[offset_ + 1] << 8));
        offset_ += 2;
        return true;
    }

    bool dword(DWORD* value) {
        std::uint16_t low = 0, high = 0;
        if (!word(&low) || !word(&high)) return false;
        *value = static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16);
        return true;
    }

    bool signedWord(short* value) {
        std::uint16_t raw = 0;
        if (!word(&raw)) return false;
        *value = static_cast<short>(raw);
        return true;
    }

    bool byte(unsigned char* value) {
        if (remaining() < 1) return false;
        *value = bytes_[offset_++];
        return true;
    }

    // Zero-terminated UTF-16; a string without its terminator fails.
    bool text(std::u16string* out) {
        out->clear();
        for (;;) {
            std::uint16_t unit = 0;
            if (!word(&unit)) return false;
            if (unit == 0) return true;
            out->push_back(static_cast<char16_t>(unit));
        }
    }

    // 0x0000: none; 0xFFFF then an ordinal; anything else starts a string.
    bool name(TemplateName* out, bool noneAllowed) {
        if (remaining() < 2) return false;
        const auto first = static_cast<std::uint16_t>(bytes_[offset_] | (bytes_[offset_ + 1] << 8));
        if (first == 0 && noneAllowed) {
            offset_ += 2;
            *out = TemplateName{};
            return true;
        }
        if (first == kOrdinalMark) {
            offset_ += 2;
            out->kind = TemplateName::Kind::Ordinal;
            return word(&out->ordinal);
        }
        out->kind = TemplateName::Kind::Text;
        return text(&out->text);
    }

    bool skip(std::size_t size) {
        if (remaining() < size) return false;
        offset_ += size;
        return true;
    }

    // What was read since `start`.
    std::span<const unsigned char> since(std::size_t start) const { return bytes_.subspan(start, offset_ - start); }

    void alignTo(std::size_t boundary) { offset_ = (offset_ + boundary - 1) / boundary * boundary; }

    std::size_t offset() const { return offset_; }

private:
    std::span<const unsigned char> bytes_;
    std::size_t offset_ = 0;
};

bool places(TemplateReader& in, DialogUnits* place) {
    return in.signedWord(&place->x) && in.signedWord(&place->y) && in.signedWord(&place->cx) &&
           in.signedWord(&place->cy);
}

bool isExtended(std::span<const unsigned char> bytes) {
    TemplateReader peek(bytes);
    std::uint16_t version = 0, signature = 0;
    return peek.word(&version) && peek.word(&signature) && version == 1 && signature == kExtendedSignature;
}

bool header(TemplateReader& in, DialogTemplate* out, std::uint16_t* count) {
    if (out->extended) {
        std::uint16_t version = 0, signature = 0;
        DWORD helpId = 0;
        if (!in.word(&version) || !in.word(&signature) || !in.dword(&helpId) || !in.dword(&out->exStyle) ||
            !in.dword(&out->style)) {
            return false;
        }
    } else if (!in.dword(&out->style) || !in.dword(&out->exStyle)) {
        return false;
    }
    return in.word(count) && places(in, &out->place) && in.name(&out->menu, true) && in.name(&out->windowClass, true) &&
           in.name(&out->title, true);
}

bool font(TemplateReader& in, DialogTemplate* out) {
    out->hasFont = (out->style & DS_SETFONT) != 0;
    if (!out->hasFont) return true;
    if (!in.word(&out->pointSize)) return false;
    if (out->extended) {
        unsigned char italic = 0, charset = 0;
        if (!in.word(&out->weight) || !in.byte(&italic) || !in.byte(&charset)) return false;
        out->italic = italic != 0;
    }
    return in.text(&out->faceName);
}

bool standardItem(TemplateReader& in, DialogItemTemplate* item) {
    std::uint16_t id = 0;
    if (!in.dword(&item->style) || !in.dword(&item->exStyle) || !places(in, &item->place) || !in.word(&id)) {
        return false;
    }
    item->id = id;
    return true;
}

bool extendedItem(TemplateReader& in, DialogItemTemplate* item) {
    DWORD helpId = 0;
    return in.dword(&helpId) && in.dword(&item->exStyle) && in.dword(&item->style) && places(in, &item->place) &&
           in.dword(&item->id);
}

// The standard form's size word counts the data after it; so does the extended form's.
bool creationData(TemplateReader& in, DialogItemTemplate* item) {
    const std::size_t start = in.offset();
    std::uint16_t size = 0;
    if (!in.word(&size)) return false;
    if (size == 0) return true;
    if (!in.skip(size)) return false;
    item->creationData = in.since(start);
    return true;
}

bool item(TemplateReader& in, bool extended, DialogItemTemplate* out) {
    in.alignTo(4);
    const bool fixed = extended ? extendedItem(in, out) : standardItem(in, out);
    return fixed && in.name(&out->windowClass, false) && in.name(&out->title, false) && creationData(in, out);
}

bool readAll(std::span<const unsigned char> bytes, DialogTemplate* out) {
    *out = DialogTemplate{};
    out->extended = isExtended(bytes);
    TemplateReader in(bytes);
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
    SetLastError(ERROR_INVALID_DATA);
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
