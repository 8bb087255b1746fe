// The backend without a window: the screen stays in memory and the input comes from a script.
#include <optional>
#include <utility>

#include "../core/standard_error.h"
#include "../core/utf.h"
#include "backend.h"
#include "close_signals.h"
#include "png_writer.h"

namespace ppc::display {

namespace {

InputEvent event(InputEvent::Type type) {
    InputEvent input;
    input.type = type;
    return input;
}

// An Invalid command's text is "line N: why"; reports name the line their own way.
std::string invalidReason(const ScriptCommand& command) {
    std::string text = toUtf8(command.text);
    const std::string prefix = "line " + std::to_string(command.line) + ": ";
    if (text.compare(0, prefix.size(), prefix) == 0) text.erase(0, prefix.size());
    return text;
}

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(const Options& options)
        : script_(options.scriptText ? std::vector<ScriptCommand>() : options.script),
          reader_(options.scriptText),
          fromText_(options.scriptText != nullptr),
          name_(options.scriptName.empty() ? "script" : options.scriptName) {
        // Commands built in C++ have no line of their own: their place in the list stands for it.
        for (std::size_t i = 0; i < script_.size(); ++i) {
            if (script_[i].line == 0) script_[i].line = static_cast<int>(i + 1);
        }
    }

    void show(const Surface&, const ScreenArea&) override {}

    InputEvent nextInput(const Surface& presented) override {
        // A script never sleeps: its first wait stands for the moment a person would look.
        runIdleWork();
        for (;;) {
            if (close_signals::takeRequest()) return event(InputEvent::Type::Close);
            ScriptCommand* command = current();
            if (!command) return event(InputEvent::Type::Close);
            currentLine_ = command->line;
            switch (command->type) {
                case ScriptCommand::Type::Snapshot: {
                    const std::string file = std::move(command->file);
                    done();
                    std::string why;
                    if (writePng(presented, file, &why)) continue;
                    endWithFailure("cannot write the snapshot: " + why);
                    return event(InputEvent::Type::Close);
                }
                case ScriptCommand::Type::Call: {
                    // Taken out first: the call may run a nested loop that takes further commands.
                    const std::function<void()> function = std::move(command->call);
                    done();
                    if (function) function();
                    continue;
                }
                case ScriptCommand::Type::Type:
                    if (typed_ < command->text.size()) return nextCharacter(*command);
                    done();
                    continue;
                case ScriptCommand::Type::Invalid: {
                    const std::string why = invalidReason(*command);
                    done();
                    endWithFailure(why);
                    return event(InputEvent::Type::Close);
                }
                case ScriptCommand::Type::Tap:
                case ScriptCommand::Type::Press:
                case ScriptCommand::Type::Key:
                case ScriptCommand::Type::Close: {
                    const InputEvent input = inputOf(*command);
                    done();
                    return input;
                }
            }
        }
    }

    void failCurrentCommand(std::string_view reason) override { endWithFailure(reason); }

private:
    // The command being carried out, taken from the script when the last one is done; null at its end.
    ScriptCommand* current() {
        if (current_) return &*current_;
        if (ended_) return nullptr;
        ScriptCommand next;
        if (fromText_ ? !reader_.next(&next) : next_ >= script_.size()) {
            ended_ = true;
            return nullptr;
        }
        if (!fromText_) next = script_[next_++];
        current_ = std::move(next);
        return &*current_;
    }

    void done() {
        current_.reset();
        typed_ = 0;
    }

    InputEvent nextCharacter(const ScriptCommand& command) {
        InputEvent input = event(InputEvent::Type::Char);
        input.character = command.text[typed_++];
        if (typed_ == command.text.size()) done();
        return input;
    }

    static InputEvent inputOf(const ScriptCommand& command) {
        InputEvent input;
        switch (command.type) {
            case ScriptCommand::Type::Tap:
                input.type = InputEvent::Type::Tap;
                input.x = command.x;
                input.y = command.y;
                break;
            case ScriptCommand::Type::Press:
                input.type = InputEvent::Type::Press;
                input.label = command.text;
                break;
            case ScriptCommand::Type::Key:
                input.type = InputEvent::Type::Key;
                input.key = command.key;
                input.shift = command.shift;
                input.ctrl = command.ctrl;
                break;
            default: input.type = InputEvent::Type::Close; break;
        }
        return input;
    }

    // Reported with the script's line; the rest of the script is dropped, so a close follows.
    void endWithFailure(std::string_view why) {
        sayOnStandardError(name_ + ":" + std::to_string(currentLine_) + ": " + std::string(why));
        markFailed();
        done();
        ended_ = true;
    }

    std::vector<ScriptCommand> script_;  // built by C++ tests
    ScriptReader reader_;                // a file's text, read as the commands are taken
    bool fromText_;
    std::string name_;
    std::optional<ScriptCommand> current_;
    std::size_t next_ = 0;   // the next command of script_ to take
    std::size_t typed_ = 0;  // characters of the current type command already given
    bool ended_ = false;
    int currentLine_ = 0;  // of the command that gave the last input
};

}  // namespace

std::unique_ptr<Backend> openHeadlessBackend(const Options& options, std::string*) {
    return std::make_unique<HeadlessBackend>(options);
}

}  // namespace ppc::display
