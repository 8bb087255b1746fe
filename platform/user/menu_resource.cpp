// The MENU resource reader, and LoadMenuW building menus from what it reads.
#include "user/menu_resource.h"

#include <windows.h>

#include "core/le_reader.h"
#include "kernel/failure.h"
#include "user/menu_object.h"

namespace ppc::user {

namespace {

// Deeper than any menu a person would use, shallow enough for the reader's stack.
constexpr int kMaxDepth = 8;

// One level of items, up to and including the one marked MF_END.
bool readItems(LeReader& in, std::vector<MenuTemplateItem>* out, int depth) {
    if (depth > kMaxDepth) return false;
    for (;;) {
        MenuTemplateItem item;
        const std::uint16_t flags = in.u16();
        item.popup = (flags & MF_POPUP) != 0;
        if (!item.popup) item.id = in.u16();
        item.text = in.text16();
        if (!in.ok()) return false;
        item.flags = static_cast<std::uint16_t>(flags & ~(MF_END | MF_POPUP));
        item.separator = !item.popup && item.flags == 0 && item.id == 0 && item.text.empty();
        if (item.popup && !readItems(in, &item.children, depth + 1)) return false;
        out->push_back(std::move(item));
        if (flags & MF_END) return true;
    }
}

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
    LeReader in(bytes);
    const std::uint16_t version = in.u16();
    const std::uint16_t headerSize = in.u16();
    if (!in.ok() || version != 0 || !in.skip(headerSize)) return false;
    std::vector<MenuTemplateItem> parsed;
    if (!readItems(in, &parsed, 0)) return false;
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
        ppc::kernel::refuse(ERROR_INVALID_DATA, "a menu template that cannot be read");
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
