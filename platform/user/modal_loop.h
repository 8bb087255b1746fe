// The one modal-loop mechanism shared by message boxes, popup menus and dialogs.
#pragma once

#include <functional>

#include <windows.h>

namespace ppc::user {

// One nested message loop. The caller fills it, calls runModalLoop and reads `result`.
struct ModalLoop {
    // The box, menu or dialog the loop serves. When it is destroyed, the loop ends with
    // `closeAnswer`.
    HWND window = nullptr;
    // Disabled (its top-level window) for as long as the loop runs, when it was enabled; it still
    // receives WM_PAINT. Enabled again before runModalLoop returns, so that the caller can then
    // destroy its window and activation goes back to the owner.
    HWND owner = nullptr;
    // Keyboard input goes here while this loop is the innermost one, whatever has the focus
    // (a popup menu, which never takes the focus). Null: the focused window, as usual.
    HWND keyboardTarget = nullptr;
    // The safest answer: what a close request, the loss of `window` or the quit message end the
    // loop with (a popup menu 0, a yes/no box IDNO, an OK box IDOK, a dialog IDCANCEL).
    INT_PTR closeAnswer = 0;
    // Called when a close request reaches this loop, before it is ended with `closeAnswer` if it
    // is still open afterwards. A dialog sends itself WM_COMMAND IDCANCEL here, as Escape would.
    std::function<void(ModalLoop&)> onCloseRequest;
    // Sees each message before it is translated and dispatched; true when it dealt with it.
    std::function<bool(ModalLoop&, const MSG&)> preTranslate;

    bool ended = false;
    INT_PTR result = 0;
};

// Runs the loop until endModalLoop is called for it (from a window procedure, a hook, a close
// request), its window is destroyed, or the quit message arrives (which is posted again, for the
// loops outside). Answers `result`.
INT_PTR runModalLoop(ModalLoop& loop);
void endModalLoop(ModalLoop& loop, INT_PTR result);

// The innermost running loop, or null.
ModalLoop* innermostModalLoop();
bool anyModalLoop();

// A close request: every running loop, innermost first, is asked to close (onCloseRequest, then
// closeAnswer). Answers whether there was one.
bool closeModalLoops();

}  // namespace ppc::user
