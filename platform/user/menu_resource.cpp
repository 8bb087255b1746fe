// The MENU resource reader, and LoadMenuW building menus from what it reads.
#include "user/menu_resource.h"

#include <windows.h>

#include "user/menu_object.h"

namespace ppc::user {

namespace {

// Deeper than any menu a person would use, shallow enough for the reader's stack.
constexpr int kMaxDepth = 8;

class TemplateReader {
public:
    explicit TemplateReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool word(std::uint16_t* value) {
        if (bytes_.size() - position_ < 2) return false;
        *value = static_cast<std::uint16_t>(bytes_[position_] | (bytes_[position_ + 1] << 8));
        position_ += 2;
        return true;
    }

    bool text(std::u16string* out) {
        for (;;) {
            std::uint16_t unit = 0;
            if (!word(&unit)) return false;
            if (unit == 0) return true;
            out->push_back(static_cast<char16_t>(unit));
        }
    }

    bool skip(std::size_t count) {
        if (bytes_.size() - position_ < count) return false;
        position_ += count;
        return true;
    }

    // One level of items, up to and including the one marked MF_END.
    bool items(std::vector<MenuTemplateItem>* out, int depth) {
        if (depth > kMaxDepth) return false;
        for (;;) {
            MenuTemplateItem item;
            std::uint16_t flags = 0;
            if (!word(&flags)) return false;
            item.popup = (flags & MF_POPUP) != 0;
            if (!item.popup && !word(&item.id)) return false;
            if (!text(&item.text)) return false;
            item.flags = static_cast<std::uint16_t>(flags & ~(MF_END | MF_POPUP));
            item.separator = !item.popup && item.flags == 0 && item.id == 0 && item.text.empty();
            if (item.popup && !items(&item.children, depth + 1)) return false;
            out->push_back(std::move(item));
            if (flags & MF_END) return true;
        }
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

bool build(HMENU menu, const std::vector<MenuTemplateItem>& items) {
    for (const MenuTemplateItem& item : items) {
        bool added = false;
        if (item.popup) {
            HMENU submenu = createMenuObject(true);
            added = submenu && build(submenu, item.children) &&
                    insertMenuItem(menu, 0xFFFFFFFF, MF_BYPOSITION | MF_POPUP | item.flags,
                                   reinterpret_cast<UINT_PTR>(submenu), item.text.c_str());
            if (!added && submenu) DestroyMenu(submenu);
        } else if (item.separator) {
            added = insertMenuItem(menu, 0xFFFFFFFF, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
        } else {
            added = insertMenuItem(menu, 0xFFFFFFFF, MF_BYPOSITION | MF_STRING | item.flags, item.id,
                                   item.text.c_str());
        }
        if (!added) return false;
    }
    return true;
}

}  // namespace

bool parseMenuTemplate(std::span<const std::uint8_t> bytes, std::vector<MenuTemplateItem>* items) {
    TemplateReader reader(bytes);
    std::uint16_t version = 0;
    std::uint16_t headerSize = 0;
    if (!reader.word(&version) || !reader.word(&headerSize) || version != 0) return false;
    if (!reader.skip(headerSize)) return false;
    std::vector<MenuTemplateItem> parsed;
    if (!reader.items(&parsed, 0)) return false;
    *items = std::move(parsed);
    return true;
}

}  // namespace ppc::user

HMENU WINAPI LoadMenuW(HINSTANCE instance, LPCWSTR name) {
    HRSRC found = FindResourceW(instance, name, RT_MENU);
    if (!found) return nullptr;
    const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(instance, found)));
    const DWORD size = SizeofResource(instance, found);
    std::vector<ppc::user::MenuTemplateItem> items;
    if (!data || !ppc::user::parseMenuTemplate(std::span(data, size), &items)) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    HMENU menu = ppc::user::createMenuObject(false);
    if (!menu) return nullptr;
    if (!ppc::user::build(menu, items)) {
        DestroyMenu(menu);
        return nullptr;
    }
    return menu;
}
