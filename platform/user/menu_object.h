// The object behind an HMENU: its items, in order.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

#include "core/handle_table.h"
#include "core/trace.h"

namespace ppc::user {

struct MenuItem {
    UINT flags = 0;       // MF_STRING, MF_OWNERDRAW, MF_SEPARATOR, MF_POPUP, MF_GRAYED, MF_CHECKED...
    UINT_PTR id = 0;      // the command; for MF_POPUP the submenu's handle
    std::u16string text;  // MF_STRING
    ULONG_PTR data = 0;   // MF_OWNERDRAW: the item data
    HMENU submenu = nullptr;

    bool separator() const { return (flags & MF_SEPARATOR) != 0; }
    bool ownerDrawn() const { return (flags & MF_OWNERDRAW) != 0; }
    bool grayed() const { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; }
};

struct Menu : Object {
    bool popup = false;
    std::vector<MenuItem> items;
};

Menu* findMenu(HMENU menu);
// The same, setting ERROR_INVALID_MENU_HANDLE when there is none.
Menu* checkedMenu(HMENU menu, trace::Site site = {});

// CreateMenu/CreatePopupMenu without their fault points.
HMENU createMenuObject(bool popup);

// InsertMenuW without its fault point: by position (0xFFFFFFFF appends) or before a command.
bool insertMenuItem(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem);

// Destroys every menu still alive, at the end of a run; the list goes with the run's state.
void destroyAllMenus();

}  // namespace ppc::user
