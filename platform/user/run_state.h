// What the window layer holds for one run, in one place: classes, windows, the owner map, the
// queue, input and activation, menus, modal loops and the DCs and brushes it hands out. Its
// tear-down makes it fresh again, so that nothing of a run reaches the next one in the process.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include <windows.h>

#include "core/area_state.h"
#include "display/device_geometry.h"
#include "user/layer_windows.h"

namespace ppc::user {

struct WindowClass;
struct ModalLoop;

// Atoms of registered classes, as the platform numbers them.
constexpr ATOM kFirstClassAtom = 0xC000;

// RegisterClassW's classes, the program's and the system's (window_class.cpp).
struct ClassTable {
    std::vector<std::shared_ptr<WindowClass>> classes;
    ATOM nextAtom = kFirstClassAtom;
};

// The live windows, their owner-map numbers and the stacking of the top-level ones
// (window_object.cpp); the windows themselves are the objects of their handles.
struct WindowTables {
    std::vector<HWND> topLevels;  // topmost first
    std::vector<HWND> byNumber;   // owner-map number -> window
    std::vector<std::uint16_t> freeNumbers;
    std::vector<HWND> live;
};

// Which window each pixel of the screen belongs to (owner_map.cpp). In place for the whole
// process, so that DCs may keep a pointer to it.
struct OwnerMapState {
    std::array<std::uint16_t, display::kScreenWidth * display::kScreenHeight> owners{};
    RECT marked{};  // changes of stacking and style not yet recomputed
};

// The stylus and close requests as the display brought them (input.cpp).
struct InputState {
    POINT position{};
    std::optional<POINT> pendingTapUp;
    bool swallowing = false;
    int closeRequests = 0;
};

// The active window, the focus, the capture, and the keys and stylus held (activation.cpp).
struct InputOwners {
    HWND active = nullptr;
    HWND focus = nullptr;
    HWND capture = nullptr;
    bool shiftDown = false;
    bool ctrlDown = false;
    bool stylusDown = false;
};

// The main window, and the window being created (create_window.cpp).
struct CreationState {
    std::optional<Band> nextBand;  // set by createLayerWindow for the window it is creating
    HWND main = nullptr;
    bool mainChosen = false;
    // While the main window is inside its WM_CREATE, a close request waits for the end of it.
    bool mainBeingCreated = false;
    bool closeWhenCreated = false;
};

// The thread's one message queue (message_queue.cpp).
struct QueuedMessage {
    MSG message{};
    bool shift = false;
    bool ctrl = false;
};
struct QueueState {
    std::deque<QueuedMessage> queue;
    bool quitPending = false;
    int quitCode = 0;
    bool forcedQuit = false;
    POINT lastPosition{};
};

struct RunState {
    ClassTable classes;
    WindowTables windows;
    OwnerMapState ownerMap;
    InputState input;
    InputOwners owners;
    CreationState creation;
    QueueState queue;
    std::vector<ModalLoop*> modalLoops;  // running, outermost first (modal_loop.cpp)
    std::vector<HMENU> menus;            // every live menu (menus.cpp)
    std::vector<HDC> desktopDCs;         // GetDC(NULL)'s not given back (painting.cpp)
    // GetSysColorBrush's, by colour index (system_metrics.cpp).
    std::array<HBRUSH, COLOR_STATICTEXT + 1> systemBrushes{};
};

// The end of a run: the DCs, windows, menus and brushes the run still holds are given back to the
// areas below (without messages: the program has ended), then the state is made fresh.
void tearDown();

}  // namespace ppc::user
