// What the display holds for one run: the screen, the open backend and what the run asked of it.
// Its tear-down closes the backend and makes it fresh again.
#pragma once

#include <cstdint>
#include <memory>

#include "../core/area_state.h"
#include "../core/surface.h"
#include "backend.h"
#include "device_geometry.h"

namespace ppc::display {

// What an opened screen shows before anything is drawn.
constexpr std::uint32_t kClearColour = 0xFFFFFF;

// The backends' own globals are not in it: the close signals' handlers and Xlib's error handlers
// are the process's, and closing the backend sets them back.
struct RunState {
    Surface screen{kScreenWidth, kScreenHeight, kClearColour};
    // What the backend was last given, for the backends that need it: snapshots and repaints show
    // this, never a drawing still under way. Empty for a backend that keeps it itself.
    Surface presented;
    std::unique_ptr<Backend> backend;
    bool failedEarlier = false;  // a failure of a backend already closed still fails the run
    double lastPresentMs = 0;
    bool presentedOnce = false;
    void (*idleWork)() = nullptr;
};

void tearDown();

}  // namespace ppc::display
