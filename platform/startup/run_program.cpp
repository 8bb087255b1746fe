// The layer's start-up and end: store, display, chrome, WinMain, then everything torn down again.
#include "startup/run_program.h"

#include <cstdio>

#include "core/faults.h"
#include "core/handle_table.h"
#include "core/runtime.h"
#include "gdi/layer_gdi.h"
#include "kernel/device_store.h"
#include "registry/hive_store.h"
#include "resources/module.h"
#include "shell/chrome.h"
#include "startup/exit_codes.h"
#include "user/layer_windows.h"

namespace ppc::startup {

namespace {

void say(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

void tearDown() {
    user::resetWindowLayer();
    registry::forgetHive();
    display::close();
    handles().clear();
    faults::clear();
    runtime() = Runtime{};
}

}  // namespace

int runProgram(const RunOptions& options, WinMainFunction winMain) {
    runtime().fontFile = options.fontFile;
    runtime().uiLanguage = options.uiLanguage;
    // Without a pinned font file, fontconfig's set-up runs while the store and the display open.
    if (options.fontFile.empty()) gdi::startFontConfiguration(options.fontCache);
    faults::configure(options.faults);
    std::string problem;
    // An unusable store is no reason not to run: the program's file and registry calls then fail.
    if (!kernel::prepareDeviceStore(options.deviceRoot, &problem)) say(problem);
    // Faults are meant for the store and the program: the layer's own set-up runs without them.
    faults::clear();
    std::string error;
    if (!display::open(options.display, &error)) {
        say(error);
        tearDown();
        return kExitNoDisplay;
    }
    user::startWindowLayer();
    shell::createChrome();
    faults::configure(options.faults);
    std::u16string commandLine = options.commandLine;
    const int result = winMain(resources::mainModule(), nullptr, commandLine.data(), SW_SHOW);
    const bool scriptFailed = display::scriptFailed();
    tearDown();
    return scriptFailed ? kExitScriptFailed : result;
}

}  // namespace ppc::startup
