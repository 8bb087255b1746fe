// TrackPopupMenuEx: placing a popup menu on the screen and running it until an item is picked.
#include <algorithm>
#include <memory>

#include "display/display.h"
#include "kernel/fault_point.h"
#include "user/popup_menu.h"
#include "user/window_object.h"

namespace ppc::user {

namespace {

// The menu's corner at the point as the flags align it, moved up or left just enough to stay
// on the screen.
POINT placeMenu(UINT flags, int x, int y, SIZE size) {
    LONG left = x;
    LONG top = y;
    if (flags & TPM_RIGHTALIGN) {
        left = x - size.cx;
    } else if (flags & TPM_CENTERALIGN) {
        left = x - size.cx / 2;
    }
    if (flags & TPM_BOTTOMALIGN) {
        top = y - size.cy;
    } else if (flags & TPM_VCENTERALIGN) {
        top = y - size.cy / 2;
    }
    left = std::max<LONG>(0, std::min<LONG>(left, display::kScreenWidth - size.cx));
    top = std::max<LONG>(0, std::min<LONG>(top, display::kScreenHeight - size.cy));
    return POINT{left, top};
}

std::vector<PopupItem> snapshot(const Menu& menu) {
    std::vector<PopupItem> items;
    for (const MenuItem& item : menu.items) items.push_back(PopupItem{item, RECT{}});
    return items;
}

}  // namespace

}  // namespace ppc::user

using namespace ppc::user;

BOOL WINAPI TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS) {
    if (ppc::kernel::failNow("TrackPopupMenuEx")) return FALSE;
    if (!checkedMenu(menu) || !checkedWindow(owner)) return FALSE;
    SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
    const Menu* m = checkedMenu(menu);
    if (!m || !IsWindow(owner)) return FALSE;
    if (m->items.empty()) return FALSE;

    auto state = std::make_unique<PopupMenuState>();
    state->menu = menu;
    state->owner = owner;
    state->items = snapshot(*m);
    const SIZE client = layOutPopupItems(state->items, owner);
    constexpr int kFrame = 1;
    const SIZE size{client.cx + 2 * kFrame, client.cy + 2 * kFrame};
    const POINT corner = placeMenu(flags, x, y, size);

    registerPopupMenuClass();
    HWND popup = createLayerWindow(Band::Menu, 0, kPopupMenuClass, u"", WS_POPUP | WS_BORDER, corner.x, corner.y,
                                   size.cx, size.cy, owner, nullptr);
    if (!popup) return FALSE;
    state->ignoreOpeningUp = stylusIsDown();
    PopupMenuState* shown = state.get();
    setWindowState(popup, std::move(state));

    ModalLoop loop;
    loop.window = popup;
    loop.owner = owner;
    loop.keyboardTarget = popup;
    loop.closeAnswer = 0;
    shown->loop = &loop;
    ShowWindow(popup, SW_SHOWNA);
    SetCapture(popup);
    const auto command = static_cast<UINT>(runModalLoop(loop));
    if (auto* still = windowStateAs<PopupMenuState>(popup)) still->loop = nullptr;
    if (GetCapture() == popup) ReleaseCapture();
    if (IsWindow(popup)) DestroyWindow(popup);

    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(command);
    if (command != 0 && !(flags & TPM_NONOTIFY) && IsWindow(owner)) {
        PostMessageW(owner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    }
    return TRUE;
}
