// What controls, dialogs and the shell need of the window layer beyond the device's API.
#pragma once

#include <memory>

#include <windows.h>

#include "user/layer_messages.h"
#include "user/modal_loop.h"

namespace ppc::user {

// Top-level windows are stacked in bands, bottom to top; a window never leaves its band.
enum class Band : unsigned char {
    Normal,   // the program's windows, message boxes, dialogs
    Topmost,  // WS_EX_TOPMOST
    Chrome,   // the shell's bars and the soft input panel: never activated, never the main window
    Menu,     // popup menus
};

// CreateWindowExW for a window of the layer itself: a top-level window in `band`, owned by
// `owner` (may be null), that never becomes the program's main window. Chrome and menu windows
// are not activated when shown or tapped.
HWND createLayerWindow(Band band, DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y, int width,
                       int height, HWND owner, LPVOID parameter);

// A class every program can use (BUTTON, the shell's bars, ...), whatever its instance. Answers
// true when the class is there afterwards (registering twice is harmless).
bool registerSystemClass(const WNDCLASSW& windowClass);

// registerSystemClass for one of the layer's own windows: its procedure, background and name.
bool registerLayerClass(LPCWSTR name, WNDPROC procedure, HBRUSH background = nullptr);

// The device's own face (Tahoma) in bold at `points`, for captions and titles; the caller deletes it.
HFONT createBoldFont(int points);

// A control's or layer window's own state, owned by its window and destroyed with it after
// WM_DESTROY.
struct WindowState {
    virtual ~WindowState() = default;
};
bool setWindowState(HWND window, std::unique_ptr<WindowState> state);
WindowState* windowState(HWND window);
template <class T>
T* windowStateAs(HWND window) {
    return dynamic_cast<T*>(windowState(window));
}

// Subclassing for the layer's controls (an up-down control takes its buddy's arrow keys), which
// GWL_WNDPROC cannot do here: a procedure's address does not fit its LONG. The window's procedure
// becomes `procedure`; answers the one it had, or null (with the error set) for no window.
WNDPROC replaceWindowProcedure(HWND window, WNDPROC procedure);

// The program's first top-level window while it exists (close requests post WM_CLOSE to it).
HWND mainWindow();
// Posts WM_CLOSE to the main window, as a close request does; false when there is none. While the
// window is still inside its WM_CREATE the message waits for the end of it: a box that WM_CREATE
// shows would otherwise hand it on and destroy the window before CreateWindowExW answers it.
bool postCloseToMainWindow();

// Pointer input as the layer has delivered it: whether the stylus is down now.
bool stylusIsDown();
// The stylus moves and the up of the tap now in progress reach no window (a popup menu
// dismissed by a tap outside it consumes that whole tap).
void swallowStylusUntilUp();

// At start-up, before any window: the whole screen shows the desktop, and the system colours'
// brushes are made (so that no fault meant for the program's own brushes can reach them).
void startWindowLayer();

}  // namespace ppc::user
