// The emulated screen and the backend that shows it and brings the input: window or headless.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../core/surface.h"
#include "device_geometry.h"

namespace ppc::display {

// The device's screen. Every drawing on it marks what it changed; present() shows that part.
Surface& screen();

// One input, as the window layer receives it. Coordinates are screen pixels.
struct InputEvent {
    enum class Type {
        StylusDown,  // a real pointer: down, moves, up, each on its own
        StylusMove,
        StylusUp,
        Tap,    // a scripted tap: the window layer delivers the down now and the up at its next wait
        Press,  // a scripted press of the labelled button or item; the window layer finds it
        Key,    // a key press (virtual key in `key`), e.g. VK_RETURN, VK_TAB with `shift`; digits are
                // '0'..'9' and letters 'A'..'Z' (a capital with `shift`, Ctrl+letter with `ctrl`),
                // none followed by a Char
        Char,   // a typed character
        Close,  // a close request: window close button, SIGTERM, SIGINT, SIGHUP, end of script
    };
    Type type = Type::Close;
    int x = 0;
    int y = 0;
    unsigned key = 0;
    bool shift = false;
    bool ctrl = false;  // Key: with Ctrl held (Ctrl+N)
    char16_t character = 0;
    std::u16string label;
};

// One script command. Scripts are read from a file (VORNIK_SCRIPT) or built by C++ tests.
struct ScriptCommand {
    enum class Type { Tap, Press, Type, Key, Snapshot, Close, Call, Invalid };
    Type type = Type::Close;
    int x = 0;
    int y = 0;
    std::u16string text{};         // Press: the label; Type: the characters; Invalid: why
    unsigned key = 0;              // Key: the virtual key
    bool shift = false;            // Key: with shift held (Shift+Tab)
    bool ctrl = false;             // Key: with Ctrl held (Ctrl+N)
    std::string file{};            // Snapshot: the PNG to write
    std::function<void()> call{};  // Call (C++ tests only): run at this point of the script
    int line = 0;                  // where it stood in the file, for error messages
};

// Reads a script. A line that cannot be run becomes an Invalid command, the last one: the commands
// before it run, then it is reported with its line number and the run ends with a close request.
std::vector<ScriptCommand> parseScript(std::string_view text);

// The same, a command at a time, as the program takes them: a script of many megabytes costs
// its text and the command under way, never all its commands at once.
class ScriptReader {
public:
    explicit ScriptReader(std::shared_ptr<const std::string> text) : text_(std::move(text)) {}
    // The next command; false at the end of the text, or after an Invalid command.
    bool next(ScriptCommand* command);

private:
    std::shared_ptr<const std::string> text_;
    std::size_t at_ = 0;
    int line_ = 0;
    bool ended_ = false;
};

// Script commands as functions, for C++ tests.
ScriptCommand tap(int x, int y);
ScriptCommand press(std::u16string label);
ScriptCommand typeText(std::u16string text);
ScriptCommand key(unsigned virtualKey);
ScriptCommand key(unsigned virtualKey, bool shift, bool ctrl = false);
ScriptCommand snapshot(std::string file);
ScriptCommand closeRequest();
ScriptCommand call(std::function<void()> function);

// Window: X11, or SDL2 when no X server answers. Sdl: SDL2 only. Headless: a script, no window.
enum class BackendKind { Window, Sdl, Headless };

// One image of the program's icon for the desktop: 0xAARRGGBB, rows from the top.
struct WindowIcon {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

struct Options {
    BackendKind backend = BackendKind::Window;
    int scale = 0;                      // window: 0 is the largest whole factor that fits the monitor's work area
    std::vector<ScriptCommand> script;  // headless: the input; its end is a close request
    // Headless: a script file's text, read a command at a time (ScriptReader) in place of `script`.
    std::shared_ptr<const std::string> scriptText;
    std::string scriptName;         // for error messages
    std::vector<WindowIcon> icons;  // window: what the desktop shows for it, every size there is
};

// For a process that ends with its run: the close signals (SIGTERM, SIGINT, SIGHUP), taken as close
// requests from the display's opening, stay taken once it is closed, so that one that comes while
// the run ends does not end the process before it has.
void keepCloseSignalsToTheEnd();

// Whether the backend that `options` choose shows the program's icons (a desktop's window does; a
// page has icons of its own), so that they are made only for one that does.
bool showsWindowIcons(const Options& options);

// Opens the backend and clears the screen. On failure, answers false with one clear line in
// *error for standard error.
bool open(const Options& options, std::string* error);
void close();
bool isOpen();

// Shows what changed on the screen since the last presentation; false when nothing had.
bool present();

// Leaves `work` for the first moment the program waits for input with a frame presented and shown
// (and nothing else to do), once; forgotten when the display closes.
void afterFirstFrame(void (*work)());

// Presents, then waits for the next input without using the CPU. Snapshot commands are carried
// out here, on the presented screen, before the next input is returned. After the end of a
// script every call answers Close.
InputEvent waitForInput();

// The input just returned could not be carried out (no such label): reported on standard error
// with the script line; the run then ends with a nonzero exit code.
void failCurrentCommand(std::string_view reason);
bool scriptFailed();

// The open backend's window in words another process can use to find it (for the X11 window,
// the display and the window id); empty when it has none (headless) or none yet.
std::string windowIdentity();

// Brings the window that another process's windowIdentity() named to the front, when it is on the
// display that DISPLAY names, giving up after about a second. False when it cannot: another
// display, no such window, a server that does not answer, or a backend that cannot be reached.
bool bringToFront(std::string_view identity);

// Milliseconds on the event loop's own clock at the last presentation, for the benchmarks.
double lastPresentTime();

}  // namespace ppc::display
