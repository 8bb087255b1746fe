// Reading the layer's VORNIK_* settings from the environment, each checked before anything runs.
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>
#include <vector>

#include "core/faults.h"
#include "core/host_file.h"
#include "core/trace.h"
#include "core/ui_language.h"
#include "core/utf.h"
#include "kernel/device_store.h"
#include "startup/run_program.h"

namespace ppc::startup {

namespace {

constexpr int kLargestScale = 16;
constexpr std::size_t kLargestScript = std::size_t{16} << 20;

const char* setting(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::string quoted(const char* value) {
    return std::string("\"") + value + "\"";
}

bool readDisplay(RunOptions* options, std::string* error) {
    const char* value = setting("VORNIK_DISPLAY");
    if (!value || std::string_view(value) == "window") {
        options->display.backend = display::BackendKind::Window;
    } else if (std::string_view(value) == "sdl") {
        options->display.backend = display::BackendKind::Sdl;
    } else if (std::string_view(value) == "headless") {
        options->display.backend = display::BackendKind::Headless;
    } else {
        *error = "vornik: VORNIK_DISPLAY is " + quoted(value) + "; it must be window, sdl or headless";
        return false;
    }
    return true;
}

bool readScale(RunOptions* options, std::string* error) {
    const char* value = setting("VORNIK_SCALE");
    if (!value) return true;
    const std::string_view text(value);
    int scale = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), scale);
    if (failure != std::errc{} || end != text.data() + text.size() || scale < 1 || scale > kLargestScale) {
        *error = "vornik: VORNIK_SCALE is " + quoted(value) + "; it must be a whole number from 1 to " +
                 std::to_string(kLargestScale);
        return false;
    }
    options->display.scale = scale;
    return true;
}

// The whole script; a pipe, a device or a folder is refused without waiting on it or reading it.
bool readScriptFile(const char* name, std::string* text, std::string* why) {
    int hostError = 0;
    switch (readHostFile(name, kLargestScript, text, &hostError)) {
        case HostFileRead::Read: return true;
        case HostFileRead::TooLarge: *why = "it is larger than 16 MiB"; return false;
        case HostFileRead::NotAFile: *why = "it is not a regular file"; return false;
        case HostFileRead::Missing:
        case HostFileRead::Failed: *why = std::strerror(hostError); return false;
    }
    return false;
}

bool readScript(RunOptions* options, std::string* error) {
    const char* value = setting("VORNIK_SCRIPT");
    if (!value) return true;
    if (options->display.backend != display::BackendKind::Headless) {
        *error = "vornik: VORNIK_SCRIPT is only read with VORNIK_DISPLAY=headless";
        return false;
    }
    std::string text;
    std::string why;
    options->display.scriptName = value;
    // Not a setting that cannot be used, but a script that cannot be run: the run says so and ends.
    if (!readScriptFile(value, &text, &why)) {
        options->scriptProblem = "vornik: cannot read the script " + quoted(value) + ": " + why;
        return true;
    }
    // Read as it runs: its commands are never all held at once.
    options->display.scriptText = std::make_shared<const std::string>(std::move(text));
    return true;
}

bool readFont(RunOptions* options, std::string* error) {
    const char* value = setting("VORNIK_FONT");
    if (!value) return true;
    if (!isReadableHostFile(value)) {
        *error = "vornik: VORNIK_FONT names " + quoted(value) + ", which is not a readable font file";
        return false;
    }
    options->fontFile = value;
    return true;
}

bool readFaults(RunOptions* options, std::string* error) {
    const char* value = setting("VORNIK_FAIL");
    if (!value) return true;
    std::string problem;
    const bool usable = faults::configure(value, &problem);
    faults::clear();
    if (!usable) {
        *error = "vornik: VORNIK_FAIL is " + quoted(value) + "; " + problem;
        return false;
    }
    options->faults = value;
    return true;
}

// Not a setting that stops the start: a name that is no area's is said and left out.
void readTrace(RunOptions* options) {
    const char* value = setting("VORNIK_TRACE");
    if (!value) return;
    std::vector<std::string> unknown;
    options->traceAreas = trace::parseAreas(value, &unknown);
    if (!unknown.empty()) options->traceProblem = trace::unknownAreasLine(unknown);
}

}  // namespace

bool optionsFromEnvironment(RunOptions* options, std::string* error) {
    if (!readDisplay(options, error) || !readScale(options, error) || !readScript(options, error) ||
        !readFont(options, error) || !readFaults(options, error)) {
        return false;
    }
    readTrace(options);
    options->deviceRoot = kernel::defaultDeviceRoot();
    options->uiLanguage = uiLanguageFromEnvironment();
    options->fontCache = kernel::defaultCacheFolder();
    return true;
}

}  // namespace ppc::startup
