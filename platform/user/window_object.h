// The object behind an HWND, and the tree and stacking order that windows live in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "core/handle_table.h"
#include "core/trace.h"
#include "user/layer_windows.h"

namespace ppc::user {

struct WindowClass;

// A DC handed out by GetDC or BeginPaint and not yet given back, with the part of the client area
// it may draw on.
struct HeldDC {
    HDC dc = nullptr;
    RECT clientClip{};
};

struct Window : Object {
    HWND handle = nullptr;
    std::uint16_t number = 0;  // its value in the screen's owner map
    std::shared_ptr<WindowClass> windowClass;
    WNDPROC procedure = nullptr;
    DWORD style = 0;  // WS_VISIBLE is set once the window is shown
    DWORD exStyle = 0;
    // The whole window, frame included: screen pixels for a top-level window, the parent's client
    // coordinates for a child.
    RECT rect{};
    HWND parent = nullptr;
    HWND owner = nullptr;
    std::vector<HWND> children;  // topmost first
    std::u16string text;
    LONG id = 0;
    LONG userData = 0;
    HINSTANCE instance = nullptr;
    std::vector<std::uint8_t> extraBytes;
    Band band = Band::Normal;
    bool layerWindow = false;
    bool destroying = false;

    // Painting: the part of the client area to repaint (client coordinates) and whether it must
    // be erased first.
    bool hasUpdate = false;
    RECT update{};
    bool eraseDue = false;
    std::vector<HeldDC> dcs;

    std::unique_ptr<WindowState> state;
};

// The window behind a handle, or null (no error set).
Window* findWindow(HWND window);
// The same, setting ERROR_INVALID_WINDOW_HANDLE when there is none.
Window* checkedWindow(HWND window, trace::Site site = {});
Window* windowByNumber(std::uint16_t number);

// Registers a new window object: a handle and an owner-map number. Null when the tables are full.
Window* addWindow(std::unique_ptr<Window> window);
// Frees the handle and the number; the object goes with them.
void removeWindow(HWND window);
// Every live window, in no particular order.
std::vector<HWND> allWindows();

inline bool isChild(const Window& window) {
    return window.parent != nullptr;
}
HWND topLevelOf(HWND window);
// True when `window` is `ancestor` or lies inside it.
bool isSelfOrDescendant(HWND window, HWND ancestor);

int frameWidth(const Window& window);
RECT windowScreenRect(const Window& window);
POINT clientScreenOrigin(const Window& window);
RECT clientScreenRect(const Window& window);
SIZE clientSize(const Window& window);
// Visible, and every ancestor visible too.
bool isShown(const Window& window);
// Enabled, and every ancestor enabled too.
bool acceptsInput(const Window& window);

// Top-level windows, topmost first, bands included.
const std::vector<HWND>& topLevelWindows();
void insertTopLevel(HWND window);  // at the top of its band
void removeFromStacking(HWND window);
void raiseWindow(HWND window);  // to the top of its band or of its siblings
void lowerWindow(HWND window);  // to the bottom of its band or of its siblings

// Every window under the top-level windows, topmost first: children before their parent, as
// the eye sees them stacked.
std::vector<HWND> windowsTopDown();
// Parents before their children, topmost top-level window first: the order of WM_PAINT.
std::vector<HWND> windowsPaintOrder();

// Drops every window without a message, at the end of a run; the tables go with the run's state.
void removeAllWindows();

}  // namespace ppc::user
