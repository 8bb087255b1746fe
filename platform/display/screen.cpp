// The screen, the copy of it last presented where the backend needs one, and the open backend behind
// the display's functions.
#include <algorithm>
#include <chrono>
#include <memory>

#include "../core/standard_error.h"
#include "backend.h"
#include "close_signals.h"
#include "display.h"
#include "run_state.h"

namespace ppc::display {

namespace {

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
    return areaState<RunState>().screen;
}

void keepCloseSignalsToTheEnd() {
    close_signals::keepToTheEnd();
}

bool open(const Options& options, std::string* error) {
    close();
    RunState& display = areaState<RunState>();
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
    RunState& display = areaState<RunState>();
    if (!display.backend) return;
    display.failedEarlier = display.failedEarlier || display.backend->failed();
    display.backend.reset();
    display.presented = Surface();
    display.idleWork = nullptr;
    close_signals::uninstall();
}

bool isOpen() {
    return areaState<RunState>().backend != nullptr;
}

bool present() {
    RunState& display = areaState<RunState>();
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
    areaState<RunState>().idleWork = work;
}

bool idleWorkWaiting() {
    const RunState& display = areaState<RunState>();
    return display.presentedOnce && display.idleWork;
}

void runIdleWork() {
    RunState& display = areaState<RunState>();
    if (!display.presentedOnce || !display.idleWork) return;
    void (*work)() = display.idleWork;
    display.idleWork = nullptr;
    work();
}

InputEvent waitForInput() {
    RunState& display = areaState<RunState>();
    if (!display.backend) return InputEvent{};
    present();
    return display.backend->nextInput(display.presented.pixels.empty() ? display.screen : display.presented);
}

void failCurrentCommand(std::string_view reason) {
    RunState& display = areaState<RunState>();
    if (display.backend) {
        display.backend->failCurrentCommand(reason);
        return;
    }
    reportFailure(reason);
    display.failedEarlier = true;
}

bool scriptFailed() {
    const RunState& display = areaState<RunState>();
    return display.failedEarlier || (display.backend && display.backend->failed());
}

std::string windowIdentity() {
    const RunState& display = areaState<RunState>();
    return display.backend ? display.backend->identity() : std::string();
}

double lastPresentTime() {
    return areaState<RunState>().lastPresentMs;
}

}  // namespace ppc::display
