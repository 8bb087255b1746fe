// Fuzz target: any bytes as a VORNIK_SCRIPT file.
#include <string>
#include <string_view>
#include <vector>

#include "core/utf.h"
#include "display/display.h"
#include "fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using ppc::display::ScriptCommand;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<ScriptCommand> commands = ppc::display::parseScript(text);
    int lastLine = 0;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const ScriptCommand& command = commands[i];
        fuzz::expect(command.line > lastLine, "commands keep the order of their lines");
        lastLine = command.line;
        switch (command.type) {
            case ScriptCommand::Type::Invalid: {
                fuzz::expect(i + 1 == commands.size(), "nothing runs after a line that cannot be run");
                const std::string why = ppc::toUtf8(command.text);
                const std::string prefix = "line " + std::to_string(command.line) + ": ";
                fuzz::expect(why.compare(0, prefix.size(), prefix) == 0 && why.size() > prefix.size(),
                             "a bad line is named by its number with the reason");
                break;
            }
            case ScriptCommand::Type::Tap:
                fuzz::expect(command.x >= 0 && command.x < ppc::display::kScreenWidth && command.y >= 0 &&
                                 command.y < ppc::display::kScreenHeight,
                             "a tap off the screen");
                break;
            case ScriptCommand::Type::Press:
            case ScriptCommand::Type::Type:
                fuzz::expect(!command.text.empty(), "a press or type without its text");
                break;
            case ScriptCommand::Type::Snapshot:
                fuzz::expect(!command.file.empty(), "a snapshot without its file");
                break;
            case ScriptCommand::Type::Key:
            case ScriptCommand::Type::Close: break;
            case ScriptCommand::Type::Call: fuzz::expect(false, "a file cannot hold a C++ call"); break;
        }
    }
    return 0;
}
