// A tiny program on the window backend alone: draws a known picture, then prints every input.
// Usage: display_window_child SCALE CLOSES - it exits 0 after CLOSES close requests.
// Lines: "ready IDENTITY" once the picture is presented (IDENTITY: windowIdentity()), "down X Y",
// "move X Y", "up X Y", "key K" with " shift" and " ctrl" when held, "char U" (hexadecimal UTF-16
// unit), "close", "presented" after the Enter key has drawn and presented the second picture.
// Its window has the icons of window_pictures.h.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "display/display.h"
#include "window_pictures.h"

namespace display = ppc::display;

namespace {

void printEvent(const display::InputEvent& input) {
    using Type = display::InputEvent::Type;
    switch (input.type) {
        case Type::StylusDown: std::printf("down %d %d\n", input.x, input.y); break;
        case Type::StylusMove: std::printf("move %d %d\n", input.x, input.y); break;
        case Type::StylusUp: std::printf("up %d %d\n", input.x, input.y); break;
        case Type::Key:
            std::printf("key %u%s%s\n", input.key, input.shift ? " shift" : "", input.ctrl ? " ctrl" : "");
            break;
        case Type::Char: std::printf("char %04X\n", static_cast<unsigned>(input.character)); break;
        case Type::Close: std::printf("close\n"); break;
        case Type::Tap:
        case Type::Press: std::printf("unexpected\n"); break;
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    display::Options options;
    options.backend = display::BackendKind::Window;
    options.scale = std::atoi(argv[1]);
    const int closesToExit = std::atoi(argv[2]);
    options.icons = window_pictures::icons();

    std::string error;
    if (!display::open(options, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 3;
    }
    window_pictures::drawFirst(display::screen());
    display::present();
    std::printf("ready %s\n", display::windowIdentity().c_str());
    std::fflush(stdout);

    int closes = 0;
    while (closes < closesToExit) {
        const display::InputEvent input = display::waitForInput();
        printEvent(input);
        if (input.type == display::InputEvent::Type::Close) ++closes;
        if (input.type == display::InputEvent::Type::Key && input.key == window_pictures::kRedrawKey) {
            window_pictures::drawSecond(display::screen());
            display::present();
            std::printf("presented\n");
            std::fflush(stdout);
        }
    }
    display::close();
    return 0;
}
