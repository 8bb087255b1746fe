// The small interface both backends implement: show the presented screen, bring the next input.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "display.h"

namespace ppc::display {

// A rectangle of the screen, exclusive bounds, as Surface keeps its changed area.
struct ScreenArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    // `presented` is the screen as it was last presented; only `changed` differs from before.
    virtual void show(const Surface& presented, const ScreenArea& changed) = 0;

    // Blocks until the next input. `presented` is what a snapshot or a repaint must show.
    virtual InputEvent nextInput(const Surface& presented) = 0;

    // Whether the display must keep a copy of the presented screen for this backend. One that
    // keeps the presented picture itself (the X11 window's pixmap on the server) answers false,
    // and `presented` is then the screen: what is drawn after a presentation is never shown
    // before the next one, except by what that backend keeps.
    virtual bool needsPresentedCopy() const { return true; }

    // The input last returned could not be carried out: report it, and end the run with a close.
    virtual void failCurrentCommand(std::string_view reason);
    bool failed() const { return failed_; }

    // What windowIdentity() answers while this backend is open.
    virtual std::string identity() const { return {}; }

protected:
    void markFailed() { failed_ = true; }

private:
    bool failed_ = false;
};

// Runs the work left for the first wait after a frame was presented (display::afterFirstFrame),
// once; a backend calls it when it has had nothing to do for a while with its first frame shown.
void runIdleWork();
bool idleWorkWaiting();
// That while: the first frame is surely on the screen by then, and the moments right after it, a
// person's first look and tap, stay the program's.
constexpr int kIdleWorkDelayMs = 250;

// Each answers null with why in *error when it cannot start.
std::unique_ptr<Backend> openHeadlessBackend(const Options& options, std::string* error);
// The window, X11 or SDL2 as options.backend and the desktop allow; *error is one whole line.
std::unique_ptr<Backend> openWindowBackend(const Options& options, std::string* error);
// *noServer is set when no X server answered at all, as opposed to one refusing the window.
std::unique_ptr<Backend> openX11Backend(const Options& options, std::string* error, bool* noServer);
std::unique_ptr<Backend> openSdlBackend(const Options& options, std::string* error);

}  // namespace ppc::display
