// The layer's start-up and end: store, display, chrome, WinMain, then everything torn down again.
#include "startup/run_program.h"

#include <csignal>
#include <iterator>

#include "controls/controls.h"
#include "controls/run_state.h"
#include "core/faults.h"
#include "core/run_state.h"
#include "core/runtime.h"
#include "core/standard_error.h"
#include "display/run_state.h"
#include "gdi/layer_gdi.h"
#include "gdi/run_state.h"
#include "kernel/device_lock.h"
#include "kernel/device_store.h"
#include "kernel/run_state.h"
#include "registry/run_state.h"
#include "resources/module.h"
#include "resources/run_state.h"
#include "resources/window_icons.h"
#include "shell/chrome.h"
#include "shell/run_state.h"
#include "startup/exit_codes.h"
#include "user/layer_windows.h"
#include "user/run_state.h"

namespace ppc::startup {

namespace {

void say(const std::string& line) {
    sayOnStandardError(line);
}

// The program's icon group (IDI_APP), which the desktop shows for its window.
constexpr WORD kProgramIcon = 128;

// Each area's tear-down, bottom first as VORNIK_PLATFORM_AREAS orders the areas (the common
// controls keep nothing of a run but their windows, which are the window layer's).
constexpr void (*kAreaTearDowns[])() = {
    core::tearDown,      display::tearDown, kernel::tearDown,   registry::tearDown, gdi::tearDown,
    resources::tearDown, user::tearDown,    controls::tearDown, shell::tearDown,
};

// Everything a run made goes, so that another run in the process starts as the first did: the
// areas top first, so that each gives back what it holds of those below while they still stand.
void tearDown() {
    for (auto area = std::rbegin(kAreaTearDowns); area != std::rend(kAreaTearDowns); ++area) (*area)();
}

// A second start on a device that a program runs on already: that one's window to the front, one
// line, and nothing else run or written.
int leaveToRunningCopy(const kernel::DeviceLock& lock, const std::filesystem::path& root) {
    const std::string& identity = lock.recorded();
    const bool raised = !identity.empty() && display::bringToFront(identity);
    say("vornik: Vornik already runs on the device folder \"" + root.string() + "\"; " +
        (raised ? "its window is brought to the front" : "this start does nothing"));
    return 0;
}

// A store where no lock can be had: another copy may run on it, so none is run beside it.
int refuseUnlocked(const std::filesystem::path& root, const std::string& why) {
    say("vornik: the device folder \"" + root.string() +
        "\" cannot be locked, so another Vornik may run on it: " + why + "; this start does nothing");
    return kExitNoLock;
}

}  // namespace

int runProgram(const RunOptions& options, WinMainFunction winMain) {
    if (!options.traceProblem.empty()) say(options.traceProblem);
    if (!options.scriptProblem.empty()) {
        say(options.scriptProblem);
        return kExitScriptFailed;
    }
    // From the first step: the layer's own set-up is traced too.
    trace::enable(options.traceAreas);
    // A limit on the size of files must fail a write, not end the process half-way through a save.
    std::signal(SIGXFSZ, SIG_IGN);
    runtime().fontFile = options.fontFile;
    runtime().uiLanguage = options.uiLanguage;
    faults::configure(options.faults);
    std::string problem;
    bool installing = false;
    // An unusable store is no reason not to run: the program's file and registry calls then fail.
    if (!kernel::prepareDeviceStore(options.deviceRoot, &problem, &installing)) say(problem);
    // Held to the end of the run; the host drops it however the process ends. An unusable store
    // has nothing to guard, and nothing is made in it.
    kernel::DeviceLock lock;
    const std::filesystem::path root = runtime().deviceRoot;
    const auto taken = runtime().deviceUsable ? lock.take(root, installing, &problem)
                                              : kernel::DeviceLock::Outcome::Held;
    // Faults are meant for the store and the program: the layer's own set-up runs without them.
    faults::clear();
    if (taken != kernel::DeviceLock::Outcome::Held) {
        const int result = taken == kernel::DeviceLock::Outcome::HeldElsewhere ? leaveToRunningCopy(lock, root)
                                                                               : refuseUnlocked(root, problem);
        tearDown();
        return result;
    }
    // Without a pinned font file, the remembered font files are read, or fontconfig's set-up runs
    // while the display opens.
    if (options.fontFile.empty()) gdi::startFontConfiguration(options.fontCache);
    std::string error;
    display::Options displayOptions = options.display;
    if (display::showsWindowIcons(displayOptions)) {
        displayOptions.icons = resources::windowIcons(resources::mainModule(), MAKEINTRESOURCEW(kProgramIcon));
    }
    if (!display::open(displayOptions, &error)) {
        say(error);
        tearDown();
        return kExitNoDisplay;
    }
    lock.record(display::windowIdentity());
    // Whether the remembered fonts are still fontconfig's choice is seen once the first frame shows.
    if (options.fontFile.empty()) display::afterFirstFrame(gdi::recheckFontConfiguration);
    user::startWindowLayer();
    // The window layer knows no control: the classes above it are registered from up here.
    controls::registerControlClasses();
    shell::createChrome();
    faults::configure(options.faults);
    std::u16string commandLine = options.commandLine;
    const int result = winMain(resources::mainModule(), nullptr, commandLine.data(), SW_SHOW);
    const bool scriptFailed = display::scriptFailed();
    tearDown();
    return scriptFailed ? kExitScriptFailed : result;
}

}  // namespace ppc::startup
