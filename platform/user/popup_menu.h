// The window that shows a tracked popup menu, and the state TrackPopupMenuEx gives it.
#pragma once

#include <vector>

#include <windows.h>

#include "user/layer_windows.h"
#include "user/menu_object.h"

namespace ppc::user {

inline constexpr const WCHAR* kPopupMenuClass = u"#32768";

struct PopupItem {
    MenuItem item;  // a copy: the menu may change or go while it is shown
    RECT rect{};    // client coordinates of the popup window
};

struct PopupMenuState : WindowState {
    HMENU menu = nullptr;
    HWND owner = nullptr;  // receives WM_MEASUREITEM and WM_DRAWITEM
    std::vector<PopupItem> items;
    int highlighted = -1;
    bool ignoreOpeningUp = false;  // the stylus that opened the menu is still down
    ModalLoop* loop = nullptr;
};

void registerPopupMenuClass();

// Sizes the items (WM_MEASUREITEM to the owner for owner-drawn ones, the system font for text)
// and stacks them from the top; answers the client size of the menu.
SIZE layOutPopupItems(std::vector<PopupItem>& items, HWND owner);

}  // namespace ppc::user
