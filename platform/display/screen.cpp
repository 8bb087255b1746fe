// The screen, the copy of it last presented, and the open backend behind the display's functions.
#include <algorithm>
#include <chrono>
#include <memory>

#include "../core/standard_error.h"
#include "backend.h"
#include "close_signals.h"
#include "display.h"

namespace ppc::display {

namespace {

// What an opened screen shows before anything is drawn.
constexpr std::uint32_t kClearColour = 0xFFFFFF;

struct DisplayState {
    Surface screen{kScreenWidth, kScreenHeight, kClearColour};
    // What the backend was last given: snapshots and repaints of the window show this, never a
    // drawing still under way.
    Surface presented{kScreenWidth, kScreenHeight, kClearColour};
    std::unique_ptr<Backend> backend;
    bool failedEarlier = false;  // a failure of a backend already closed still fails the run
    double lastPresentMs = 0;
};

DisplayState& state() {
    static DisplayState display;
    return display;
}

double steadyMilliseconds() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void copyArea(const Surface& from, Surface& to, const ScreenArea& area) {
    for (int y = area.top; y < area.bottom; ++y) {
        const std::size_t start = static_cast<std::size_t>(y) * static_cast<std::size_t>(from.width) +
                                  static_cast<std::size_t>(area.left);
        std::copy_n(from.pixels.data() + start, area.right - area.left, to.pixels.data() + start);
    }
}

void reportFailure(std::string_view reason) {
    sayOnStandardError("vornik: " + std::string(reason));
}

}  // namespace

void Backend::failCurrentCommand(std::string_view reason) {
    reportFailure(reason);
    markFailed();
}

Surface& screen() {
    return state().screen;
}

void keepCloseSignalsToTheEnd() {
    close_signals::keepToTheEnd();
}

bool open(const Options& options, std::string* error) {
    close();
    DisplayState& display = state();
    display.failedEarlier = false;
    std::string reason;
    if (!close_signals::install(&reason)) {
        if (error) *error = reason;
        return false;
    }
    display.backend = options.backend == BackendKind::Headless ? openHeadlessBackend(options, &reason)
                                                               : openWindowBackend(options, &reason);
    if (!display.backend) {
        close_signals::uninstall();
        if (error) *error = reason;
        return false;
    }
    // In place: other areas may hold on to the screen's pixels.
    std::fill(display.screen.pixels.begin(), display.screen.pixels.end(), kClearColour);
    display.screen.markChanged(0, 0, kScreenWidth, kScreenHeight);
    std::fill(display.presented.pixels.begin(), display.presented.pixels.end(), kClearColour);
    return true;
}

void close() {
    DisplayState& display = state();
    if (!display.backend) return;
    display.failedEarlier = display.failedEarlier || display.backend->failed();
    display.backend.reset();
    close_signals::uninstall();
}

bool isOpen() {
    return state().backend != nullptr;
}

bool present() {
    DisplayState& display = state();
    Surface& changedScreen = display.screen;
    if (!display.backend || !changedScreen.hasChanges()) return false;
    const ScreenArea changed{changedScreen.changedLeft, changedScreen.changedTop, changedScreen.changedRight,
                             changedScreen.changedBottom};
    copyArea(changedScreen, display.presented, changed);
    changedScreen.clearChanges();
    display.backend->show(display.presented, changed);
    display.lastPresentMs = steadyMilliseconds();
    return true;
}

InputEvent waitForInput() {
    DisplayState& display = state();
    if (!display.backend) return InputEvent{};
    present();
    return display.backend->nextInput(display.presented);
}

void failCurrentCommand(std::string_view reason) {
    DisplayState& display = state();
    if (display.backend) {
        display.backend->failCurrentCommand(reason);
        return;
    }
    reportFailure(reason);
    display.failedEarlier = true;
}

bool scriptFailed() {
    const DisplayState& display = state();
    return display.failedEarlier || (display.backend && display.backend->failed());
}

std::string windowIdentity() {
    const DisplayState& display = state();
    return display.backend ? display.backend->identity() : std::string();
}

double lastPresentTime() {
    return state().lastPresentMs;
}

}  // namespace ppc::display
