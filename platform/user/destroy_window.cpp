// DestroyWindow: owned windows first, then WM_DESTROY parent before children, then the handles go.
#include <vector>

#include "user/activation.h"
#include "user/message_queue.h"
#include "user/owner_map.h"
#include "user/painting.h"
#include "user/window_object.h"

namespace ppc::user {

namespace {

void markDestroying(HWND window) {
    Window* w = findWindow(window);
    if (!w) return;
    w->destroying = true;
    for (HWND child : w->children) markDestroying(child);
}

void sendDestroy(HWND window) {
    if (!findWindow(window)) return;
    SendMessageW(window, WM_DESTROY, 0, 0);
    const Window* w = findWindow(window);
    if (!w) return;
    for (HWND child : std::vector<HWND>(w->children)) sendDestroy(child);
}

void freeTree(HWND window) {
    const Window* w = findWindow(window);
    if (!w) return;
    for (HWND child : std::vector<HWND>(w->children)) freeTree(child);
    releaseWindowDCs(window);
    forgetWindow(window);
    dropMessagesFor(window);
    removeFromStacking(window);
    removeWindow(window);
}

void destroyOwnedBy(HWND owner) {
    for (HWND window : allWindows()) {
        const Window* w = findWindow(window);
        if (w && w->owner == owner && !w->destroying) DestroyWindow(window);
    }
}

}  // namespace

}  // namespace ppc::user

using namespace ppc::user;

BOOL WINAPI DestroyWindow(HWND window) {
    Window* w = checkedWindow(window);
    if (!w) return FALSE;
    if (w->destroying) return TRUE;
    if (!isChild(*w)) destroyOwnedBy(window);
    w = findWindow(window);
    if (!w || w->destroying) return TRUE;
    markDestroying(window);
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    w->style &= ~static_cast<DWORD>(WS_VISIBLE);
    if (wasVisible) windowsChanged(windowScreenRect(*w));
    moveActivationFrom(window);
    sendDestroy(window);
    freeTree(window);
    return TRUE;
}
