// SHCreateMenuBar and the menu bar: a command bar on the bottom bar while its window is the active one.
#include <aygshell.h>

#include <memory>
#include <span>
#include <vector>

#include "commctrl/toolbar.h"
#include "kernel/failure.h"
#include "kernel/fault_point.h"
#include "shell/chrome.h"
#include "shell/menu_bar_resource.h"

namespace ppc::shell {

namespace {

constexpr const WCHAR* kMenuBarClass = u"ppcMenuBar";
constexpr DWORD kKnownFlags = SHCMBF_EMPTYBAR | SHCMBF_COLORBK;
constexpr BYTE kResourceStyles = TBSTYLE_SEP | TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE;
constexpr SIZE kDefaultImageSize{16, 16};

struct MenuBarState : commctrl::ToolbarState {
    HWND parent = nullptr;
    HMENU menu = nullptr;
    std::vector<HMENU> popups;  // the popup of each drop-down button of the resource, by button
};

// What the resources say the bar holds, read before the bar is made.
struct MenuBarContents {
    ~MenuBarContents() {
        if (menu) DestroyMenu(menu);
    }
    HMENU menu = nullptr;  // owned until the bar takes it
    std::vector<commctrl::ToolbarButton> buttons;
    std::vector<HMENU> popups;
};

bool fail(DWORD error, const char* reason = nullptr, trace::Site site = {}) {
    kernel::refuse(error, reason, site);
    return false;
}

// The description is raw data: a .rc's SHMENUBAR is RCDATA (aygshell.h).
bool findDescription(HINSTANCE module, UINT id, std::span<const unsigned char>* bytes) {
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), RT_RCDATA);
    if (!found) return false;
    const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(module, found)));
    if (!data) return false;
    *bytes = std::span<const unsigned char>(data, SizeofResource(module, found));
    return true;
}

bool captionOf(HINSTANCE module, UINT id, std::u16string* caption) {
    const WCHAR* text = nullptr;
    const int length = LoadStringW(module, id, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0) return false;
    *caption = user::labelAsShown(std::u16string_view(text, static_cast<std::size_t>(length)));
    return true;
}

bool readButton(HINSTANCE module, HMENU menu, const MenuBarButtonDescription& from, MenuBarContents* contents) {
    if (from.style & ~kResourceStyles) return fail(ERROR_INVALID_DATA, "a button style the menu bar has not");
    commctrl::ToolbarButton button;
    button.image = from.image;
    button.command = from.command;
    button.state = from.state;
    button.style = from.style;
    if (from.image == I_IMAGENONE && !(from.style & TBSTYLE_SEP) && !captionOf(module, from.captionId, &button.text)) {
        return false;
    }
    HMENU popup = nullptr;
    if (from.style & TBSTYLE_DROPDOWN) {
        popup = GetSubMenu(menu, from.popupIndex);
        if (!popup) return fail(ERROR_INVALID_DATA, "a button's menu that the menu has not");
    }
    contents->buttons.push_back(std::move(button));
    contents->popups.push_back(popup);
    return true;
}

bool loadContents(HINSTANCE module, UINT id, MenuBarContents* contents) {
    std::span<const unsigned char> bytes;
    if (!findDescription(module, id, &bytes)) return false;
    MenuBarDescription description;
    if (!readMenuBarDescription(bytes, &description) || description.buttons.size() > commctrl::kMaxButtons) {
        return fail(ERROR_INVALID_DATA, "a menu bar description that cannot be read");
    }
    contents->menu = LoadMenuW(module, MAKEINTRESOURCEW(description.menuId));
    if (!contents->menu) return false;
    for (const MenuBarButtonDescription& button : description.buttons) {
        if (!readButton(module, contents->menu, button, contents)) return false;
    }
    return true;
}

void openPopup(HWND bar, std::size_t button) {
    const auto* state = user::windowStateAs<MenuBarState>(bar);
    if (!state || button >= state->popups.size() || !state->popups[button]) return;
    // Just above the bar, from the button's left edge.
    POINT corner{state->buttons[button].rect.left, 0};
    ClientToScreen(bar, &corner);
    TrackPopupMenuEx(state->popups[button], TPM_LEFTALIGN | TPM_BOTTOMALIGN, corner.x, corner.y, state->parent,
                     nullptr);
}

LRESULT CALLBACK menuBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            auto state = std::make_unique<MenuBarState>();
            state->onDropDown = openPopup;
            state->background = GetSysColor(COLOR_BTNFACE);
            user::setWindowState(window, std::move(state));
            return 0;
        }
        case WM_DESTROY:
            if (auto* state = user::windowStateAs<MenuBarState>(window); state && state->menu) {
                DestroyMenu(state->menu);
                state->menu = nullptr;
                state->popups.clear();
            }
            return 0;
        case LM_CHROMEUPDATE:
            // Shown only while its window is the active one, so that nothing else's bar can act.
            if (const auto* state = user::windowStateAs<MenuBarState>(window)) {
                ShowWindow(window, reinterpret_cast<HWND>(wParam) == state->parent ? SW_SHOWNA : SW_HIDE);
            }
            return 0;
        default: return commctrl::toolbarMessage(window, message, wParam, lParam);
    }
}

// A window has one menu bar: a new one replaces the old.
void destroyMenuBarsOf(HWND parent) {
    std::vector<HWND> bars;
    for (HWND w = GetWindow(parent, GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT)) {
        const auto* state = user::windowStateAs<MenuBarState>(w);
        if (state && state->parent == parent) bars.push_back(w);
    }
    for (HWND bar : bars) DestroyWindow(bar);
}

HWND makeBar(const SHMENUBARINFO& info, MenuBarContents& contents) {
    const RECT& r = kMenuBarRect;
    const HWND bar = user::createLayerWindow(user::Band::Chrome, 0, kMenuBarClass, u"", WS_POPUP, r.left, r.top,
                                             r.right - r.left, r.bottom - r.top, info.hwndParent, nullptr);
    auto* state = user::windowStateAs<MenuBarState>(bar);
    if (!state) return nullptr;
    state->parent = info.hwndParent;
    state->notify = info.hwndParent;
    if (info.dwFlags & SHCMBF_COLORBK) state->background = info.clrBk;
    state->buttons = std::move(contents.buttons);
    state->popups = std::move(contents.popups);
    state->menu = contents.menu;
    contents.menu = nullptr;
    commctrl::layOutToolbar(bar, *state);
    if (info.cBmpImages > 0 &&
        commctrl::addResourceImages(bar, *state, info.hInstRes, static_cast<UINT_PTR>(info.nBmpId), info.cBmpImages,
                                    kDefaultImageSize) < 0) {
        const DWORD error = GetLastError();
        DestroyWindow(bar);
        SetLastError(error);
        return nullptr;
    }
    return bar;
}

BOOL refuse(DWORD error, const char* reason = nullptr, trace::Site site = {}) {
    kernel::refuse(error, reason, site);
    return FALSE;
}

}  // namespace

}  // namespace ppc::shell

using namespace ppc::shell;

BOOL WINAPI SHCreateMenuBar(SHMENUBARINFO* info) {
    if (ppc::kernel::failNow("SHCreateMenuBar")) return FALSE;
    if (!info || (info->cbSize != SHMENUBARINFO_DEVICE_SIZE && info->cbSize != sizeof(SHMENUBARINFO))) {
        return refuse(ERROR_INVALID_PARAMETER);
    }
    info->hwndMB = nullptr;
    if (info->dwFlags & ~kKnownFlags) return refuse(ERROR_INVALID_FLAGS);
    const HWND parent = info->hwndParent;
    if (!IsWindow(parent) || (static_cast<DWORD>(GetWindowLongW(parent, GWL_STYLE)) & WS_CHILD)) {
        return refuse(ERROR_INVALID_WINDOW_HANDLE, "no top-level window");
    }
    MenuBarContents contents;
    if (!(info->dwFlags & SHCMBF_EMPTYBAR) && !loadContents(info->hInstRes, info->nToolBarId, &contents)) return FALSE;
    ppc::user::registerLayerClass(kMenuBarClass, menuBarProc);
    destroyMenuBarsOf(parent);
    const HWND bar = makeBar(*info, contents);
    if (!bar) return FALSE;
    if (GetActiveWindow() == parent) ShowWindow(bar, SW_SHOWNA);
    info->hwndMB = bar;
    return TRUE;
}
