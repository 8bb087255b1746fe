// Running a program on the layer from start to end: what the process's main does, callable by tests.
#pragma once

#include <filesystem>
#include <string>

#include <windows.h>

#include "core/trace.h"
#include "core/ui_language.h"
#include "display/display.h"

namespace ppc::startup {

struct RunOptions {
    display::Options display;
    std::filesystem::path deviceRoot;
    std::string fontFile;           // empty: fontconfig chooses
    std::string fontCache;          // the folder where fontconfig's choices are remembered; empty: nowhere
    std::string faults;             // VORNIK_FAIL's form
    std::string scriptProblem;      // why VORNIK_SCRIPT cannot be run: the run says so and does nothing else
    trace::AreaSet traceAreas = 0;  // VORNIK_TRACE's areas
    std::string traceProblem;       // the names of VORNIK_TRACE that are no areas: said, and the run goes on
    std::u16string commandLine;
    UiLanguage uiLanguage = UiLanguage::French;
};

using WinMainFunction = int (*)(HINSTANCE, HINSTANCE, LPWSTR, int);

// Reads VORNIK_DISPLAY, VORNIK_SCALE, VORNIK_SCRIPT, VORNIK_DEVICE_DIR, VORNIK_FONT, VORNIK_FAIL and VORNIK_TRACE,
// the user interface language from the locale variables, and where the layer keeps its cache
// (XDG_CACHE_HOME). False for a value it cannot use, with one line for standard error in *error.
bool optionsFromEnvironment(RunOptions* options, std::string* error);

// Prepares the device store, takes its lock, opens the display, registers the control classes,
// puts up the chrome and calls `winMain` with the main module, then tears the layer down (windows,
// classes, handles, hive, display, lock) so that another run may follow. Answers WinMain's result,
// or an exit code of the layer's own when the script cannot be read, the display could not be
// opened or the script failed. When another process holds the device's lock, brings that one's
// window to the front and answers 0 without running anything; when a usable store cannot be
// locked, runs nothing and answers kExitNoLock. Problems go to standard error, one line each.
int runProgram(const RunOptions& options, WinMainFunction winMain);

}  // namespace ppc::startup
