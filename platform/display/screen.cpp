// The screen, the copy of it last presented where the backend needs one, and the open backend behind
// the display's functions.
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
    // What the backend was last given, for the backends that need it: snapshots and repaints show
    // this, never a drawing still under way. Empty for a backend that keeps it itself.
    Surface presented;
    std::unique_ptr<Backend> backend;
    bool failedEarlier = false;  // a failure of a backend already closed still fails the run
    double lastPresentMs = 0;
    bool presentedOnce = false;
    void (*idleWork)() = nullptr;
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
    display.presented = display.backend->needsPresentedCopy() ? Surface(kScreenWidth, kScreenHeight, kClearColour)
                                                              : Surface();
    display.presentedOnce = false;
    display.idleWork = nullptr;
    return true;
}

void close() {
    DisplayState& display = state();
    if (!display.backend) return;
    display.failedEarlier = display.failedEarlier || display.backend->failed();
    display.backend.reset();
    display.presented = Surface();
    display.idleWork = nullptr;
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
    changedScreen.clearChanges();
    if (display.presented.pixels.empty()) {
        display.backend->show(changedScreen, changed);
    } else {
        copyArea(changedScreen, display.presented, changed);
        display.backend->show(display.presented, changed);
    }
    display.lastPresentMs = steadyMilliseconds();
    display.presentedOnce = true;
    return true;
}

void afterFirstFrame(void (*work)()) {
    state().idleWork = work;
}

bool idleWorkWaiting() {
    const DisplayState& display = state();
    return display.presentedOnce && display.idleWork;
}

void runIdleWork() {
    DisplayState& display = state();
    if (!display.presentedOnce || !display.idleWork) return;
    void (*work)() = display.idleWork;
    display.idleWork = nullptr;
    work();
}

InputEvent waitForInput() {
    DisplayState& display = state();
    if (!display.backend) return InputEvent{};
    present();
    return display.backend->nextInput(display.presented.pixels.empty() ? display.screen : display.presented);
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
