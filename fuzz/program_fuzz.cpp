// Fuzz target: any bytes as a script played into the whole program, optionally with faults.
// A first line "!NAME=code;..." is VORNIK_FAIL's form; snapshots are left out, as they write files.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "display/display.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/temporary_folder.h"
#include "startup/exit_codes.h"
#include "startup/run_program.h"

namespace {

// Long enough for a game and its dialogs, short enough to keep each run quick.
constexpr std::size_t MOST_COMMANDS = 400;
constexpr char FONT[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ppc::startup::RunOptions options;
    if (text.starts_with('!')) {
        const std::size_t end = text.find('\n');
        options.faults = std::string(text.substr(1, end == std::string_view::npos ? end : end - 1));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    for (ppc::display::ScriptCommand& command : ppc::display::parseScript(text)) {
        if (command.type == ppc::display::ScriptCommand::Type::Snapshot) continue;
        if (options.display.script.size() == MOST_COMMANDS) break;
        options.display.script.push_back(std::move(command));
    }
    options.display.backend = ppc::display::BackendKind::Headless;
    options.display.scriptName = "fuzz";
    // The device keeps its saved game and settings from one input to the next, as a device does.
    options.deviceRoot = fuzz::temporaryFolder() / "device";
    if (std::filesystem::exists(FONT)) options.fontFile = FONT;
    const int result = ppc::startup::runProgram(options, WinMain);
    fuzz::expect(result == 0 || result == 1 || result == 16 || result == ppc::startup::kExitScriptFailed,
                 "an exit code the program and the layer do not give");
    return 0;
}
