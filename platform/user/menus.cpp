// Menu objects: creating, filling, querying and destroying them.
#include <algorithm>
#include <memory>

#include "core/utf.h"
#include "kernel/failure.h"
#include "kernel/fault_point.h"
#include "user/menu_object.h"
#include "user/run_state.h"

namespace ppc::user {

namespace {

constexpr UINT kAppend = 0xFFFFFFFF;

std::vector<HMENU>& liveMenus() {
    return areaState<RunState>().menus;
}

// The menu holding the item with command `id` (searching submenus too) and the item's position.
Menu* holderOf(Menu* menu, UINT id, std::size_t* position, int depth = 0) {
    if (!menu || depth > 16) return nullptr;
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        if (!(item.flags & MF_POPUP) && item.id == id) {
            *position = i;
            return menu;
        }
        if (Menu* inner = holderOf(findMenu(item.submenu), id, position, depth + 1)) return inner;
    }
    return nullptr;
}

bool makeItem(UINT flags, UINT_PTR idNewItem, LPCWSTR newItem, MenuItem* item) {
    item->flags = flags & ~static_cast<UINT>(MF_BYPOSITION);
    if (flags & MF_POPUP) {
        item->submenu = reinterpret_cast<HMENU>(idNewItem);
        if (!checkedMenu(item->submenu)) return false;
        item->id = idNewItem;
    } else if (!(flags & MF_SEPARATOR)) {
        item->id = idNewItem;
    }
    if (flags & MF_OWNERDRAW) {
        item->data = reinterpret_cast<ULONG_PTR>(newItem);
    } else if (!(flags & MF_SEPARATOR) && newItem) {
        item->text.assign(newItem, length16(newItem));
    }
    return true;
}

void destroyMenu(HMENU menu, int depth) {
    std::unique_ptr<Object> gone = handles().remove(menu, ObjectKind::Menu);
    if (!gone) return;
    auto& live = liveMenus();
    live.erase(std::remove(live.begin(), live.end(), menu), live.end());
    if (depth > 16) return;
    for (const MenuItem& item : static_cast<Menu*>(gone.get())->items) {
        if (item.submenu) destroyMenu(item.submenu, depth + 1);
    }
}

}  // namespace

HMENU createMenuObject(bool popup) {
    auto object = std::make_unique<Menu>();
    object->popup = popup;
    auto menu = static_cast<HMENU>(handles().insert(ObjectKind::Menu, std::move(object)));
    if (!menu) {
        kernel::refuse(ERROR_NOT_ENOUGH_MEMORY, "the handle table is full");
        return nullptr;
    }
    liveMenus().push_back(menu);
    return menu;
}

Menu* findMenu(HMENU menu) {
    return handles().get<Menu>(menu, ObjectKind::Menu);
}

Menu* checkedMenu(HMENU menu, trace::Site site) {
    Menu* m = findMenu(menu);
    if (!m) kernel::refuseHandle(ERROR_INVALID_MENU_HANDLE, menu, ObjectKind::Menu, site);
    return m;
}

bool insertMenuItem(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem) {
    Menu* m = checkedMenu(menu);
    if (!m) return false;
    MenuItem item;
    if (!makeItem(flags, idNewItem, newItem, &item)) return false;
    Menu* holder = m;
    std::size_t at = m->items.size();
    if (position != kAppend) {
        if (flags & MF_BYPOSITION) {
            at = std::min<std::size_t>(position, m->items.size());
        } else if (!(holder = holderOf(m, position, &at))) {
            kernel::refuse(ERROR_MENU_ITEM_NOT_FOUND);
            return false;
        }
    }
    holder->items.insert(holder->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    return true;
}

void destroyAllMenus() {
    for (HMENU menu : std::vector<HMENU>(liveMenus())) handles().remove(menu, ObjectKind::Menu);
}

}  // namespace ppc::user

using namespace ppc::user;

HMENU WINAPI CreateMenu() {
    if (ppc::kernel::failNow("CreateMenu")) return nullptr;
    return createMenuObject(false);
}

HMENU WINAPI CreatePopupMenu() {
    if (ppc::kernel::failNow("CreatePopupMenu")) return nullptr;
    return createMenuObject(true);
}

BOOL WINAPI DestroyMenu(HMENU menu) {
    if (!checkedMenu(menu)) return FALSE;
    destroyMenu(menu, 0);
    return TRUE;
}

HMENU WINAPI GetSubMenu(HMENU menu, int position) {
    const Menu* m = checkedMenu(menu);
    if (!m || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) return nullptr;
    return m->items[static_cast<std::size_t>(position)].submenu;
}

int WINAPI GetMenuItemCount(HMENU menu) {
    const Menu* m = checkedMenu(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

BOOL WINAPI InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem) {
    if (ppc::kernel::failNow("InsertMenuW")) return FALSE;
    return insertMenuItem(menu, position, flags, idNewItem, newItem) ? TRUE : FALSE;
}

BOOL WINAPI AppendMenuW(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem) {
    if (ppc::kernel::failNow("AppendMenuW")) return FALSE;
    return insertMenuItem(menu, 0xFFFFFFFF, flags | MF_BYPOSITION, idNewItem, newItem) ? TRUE : FALSE;
}

BOOL WINAPI EnableMenuItem(HMENU menu, UINT idEnableItem, UINT enable) {
    Menu* m = checkedMenu(menu);
    if (!m) return -1;
    MenuItem* item = nullptr;
    if (enable & MF_BYPOSITION) {
        if (idEnableItem < m->items.size()) item = &m->items[idEnableItem];
    } else {
        std::size_t at = 0;
        if (Menu* holder = holderOf(m, idEnableItem, &at)) item = &holder->items[at];
    }
    if (!item) return -1;
    const UINT previous = item->flags & (MF_GRAYED | MF_DISABLED);
    item->flags = (item->flags & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(previous);
}
