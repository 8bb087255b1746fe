// The window backend on X11: one event loop over the X connection and the close signals' wake-up.
#include <algorithm>
#include <utility>
#include <vector>

#include "../core/standard_error.h"
#include "backend.h"
#include "close_signals.h"
#include "input_queue.h"
#include "x11_connection.h"
#include "x11_desktop.h"
#include "x11_full_screen.h"
#include "x11_input.h"
#include "x11_presenter.h"
#include "x11_window.h"

namespace ppc::display {

namespace {

using namespace x11;

// The window's first place: at `scale`, or at the largest whole factor that fits the work area of
// the monitor under the pointer (where window managers open new windows), centred in that area.
// The pointer is asked only where there is more than one monitor.
Rectangle firstFrame(const Connection& connection, int scale) {
    const std::vector<Rectangle> all = monitors(connection);
    int pointerX = 0, pointerY = 0;
    if (all.size() > 1) pointerPosition(connection, &pointerX, &pointerY);
    const Rectangle area = workAreaOf(connection, monitorAt(all, pointerX, pointerY));
    if (scale <= 0) scale = std::max(1, std::min(area.width / kScreenWidth, area.height / kScreenHeight));
    Rectangle frame{0, 0, kScreenWidth * scale, kScreenHeight * scale};
    frame.x = area.x + std::max(0, (area.width - frame.width) / 2);
    frame.y = area.y + std::max(0, (area.height - frame.height) / 2);
    return frame;
}

// Expose events come in runs; the run's bounding box is painted once, at its last.
struct ExposedArea {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    bool once = false;  // the window has been painted from an expose: the first frame shows

    void add(const XExposeEvent& event) {
        const int eventRight = event.x + event.width, eventBottom = event.y + event.height;
        left = any ? std::min(left, event.x) : event.x;
        top = any ? std::min(top, event.y) : event.y;
        right = any ? std::max(right, eventRight) : eventRight;
        bottom = any ? std::max(bottom, eventBottom) : eventBottom;
        any = true;
    }
};

class X11Backend final : public Backend {
public:
    ~X11Backend() override { presenter_.release(); }

    // *noServer tells the caller that another kind of window may be tried.
    bool start(const Options& options, std::string* error, bool* noServer) {
        *noServer = !connection_.open(nullptr, error);
        if (*noServer) return false;
        if (!chooseVisual(connection_, &visual_, error)) return false;
        const Rectangle frame = firstFrame(connection_, options.scale);
        window_ = createWindow(connection_, visual_, frame);
        if (!presenter_.start(connection_, window_, visual_, error)) return false;
        presenter_.place(frame.width, frame.height);
        // Nothing waits for the server on the way to the first frame: what it refused is seen after.
        icons_ = options.icons;
        if (connection_.lost()) {
            *error = "the connection to the X server was lost";
            return false;
        }
        return true;
    }

    void show(const Surface& presented, const ScreenArea& changed) override {
        if (!usable()) return;
        presenter_.present(presented, changed);
        // Shown once there is a picture: its expose then paints it, as any later one does (drawn
        // after the map instead, the first picture would be scaled twice by the server on the way
        // to the screen). The icons follow the first frame.
        if (!mapped_) {
            XMapWindow(connection_.display(), window_);
            setIcons(connection_, window_, std::move(icons_));
        }
        mapped_ = true;
        XFlush(connection_.display());
    }

    InputEvent nextInput(const Surface& presented) override {
        for (;;) {
            if (InputEvent input; queued_.take(&input)) return input;
            if (!usable()) {
                reportTheEnd();
                return closeEvent();
            }
            Display* display = connection_.display();
            while (!connection_.lost() && XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                handle(event, presented);
            }
            // Its round trip brings the first expose, taken before anything else.
            if (mapped_ && checkTheWindowsMaking()) continue;
            takeRefusals(presented);
            if (!queued_.empty() || !usable()) continue;
            // The first frame went the plain way; shared memory is set up after it, off the start's
            // path. Its round trip may have brought events: they are taken before any sleep.
            if (mapped_ && presenter_.shareMemory()) continue;
            if (exposed_.once && idleWorkWaiting()) {
                if (!waitForActivity(kIdleWorkDelayMs)) runIdleWork();
                continue;
            }
            waitForActivity(-1);
        }
    }

    // With RENDER the server's pixmap holds what was presented, and repaints come from there.
    bool needsPresentedCopy() const override { return !presenter_.scalesOnTheServer(); }

    std::string identity() const override {
        if (!usable()) return {};
        return "x11 " + connection_.name() + " " + std::to_string(window_);
    }

private:
    bool usable() const { return !connection_.lost() && !windowGone_; }

    // Sleeps until the server sends something or a close signal comes, or for `milliseconds` at
    // most (-1: no limit); XPending has flushed. False when the time ran out.
    bool waitForActivity(int milliseconds) {
        return close_signals::waitFor(ConnectionNumber(connection_.display()), milliseconds);
    }

    void handle(XEvent& event, const Surface& presented) {
        if (presenter_.takeEvent(event)) return;
        const Placement& placement = presenter_.placement();
        switch (event.type) {
            case Expose:
                exposed_.add(event.xexpose);
                if (event.xexpose.count == 0) {
                    presenter_.repaint(presented, placement.screenAreaOf(exposed_.left, exposed_.top, exposed_.right,
                                                                         exposed_.bottom));
                    exposed_ = {.once = true};
                }
                break;
            case ConfigureNotify:
                // A new size brings an expose of the whole window (ForgetGravity), which repaints it.
                if (event.xconfigure.window == window_)
                    presenter_.place(event.xconfigure.width, event.xconfigure.height);
                break;
            case ButtonPress: stylus_.press(event.xbutton, placement, &queued_); break;
            case MotionNotify: stylus_.move(event.xmotion, placement, &queued_); break;
            case ButtonRelease: stylus_.release(event.xbutton, placement, &queued_); break;
            case KeyPress:
                if (translateKey(event.xkey, &queued_) == KeyOutcome::ToggleFullScreen) {
                    fullScreen_.toggle(connection_, window_);
                }
                break;
            case MappingNotify:
                if (event.xmapping.request != MappingPointer) XRefreshKeyboardMapping(&event.xmapping);
                break;
            case ClientMessage: answer(event.xclient); break;
            case DestroyNotify:
                if (event.xdestroywindow.window == window_) windowGone_ = true;
                break;
            default: break;
        }
    }

    void answer(const XClientMessageEvent& message) {
        const Atoms& atoms = connection_.atoms();
        if (message.message_type != atoms.wmProtocols || message.format != 32) return;
        const auto protocol = static_cast<Atom>(message.data.l[0]);
        if (protocol == atoms.wmDeleteWindow) {
            queued_.push(closeEvent());
        } else if (protocol == atoms.netWmPing) {
            // Answered to the root: the window manager sees that the program still runs.
            XEvent reply{};
            reply.xclient = message;
            reply.xclient.window = connection_.root();
            XSendEvent(connection_.display(), connection_.root(), False,
                       SubstructureNotifyMask | SubstructureRedirectMask, &reply);
        }
    }

    // Once, after the first frame: the requests that made the window and its first frame, refused,
    // leave no window to play in; the game closes as on the close button. True when it was checked
    // now.
    bool checkTheWindowsMaking() {
        if (makingChecked_) return false;
        makingChecked_ = true;
        const Refusal refusal = connection_.sync();
        if (!refusal || connection_.lost()) return true;
        refusalReported_ = true;
        sayOnStandardError("vornik: " + connection_.describe(refusal) + " while making the window; the game closes");
        queued_.push(closeEvent());
        return true;
    }

    // A refusal later on is the presenter's to mend, or said once: the game plays on as it can.
    void takeRefusals(const Surface& presented) {
        const Refusal refusal = connection_.takeRefusal();
        if (!refusal || presenter_.recover(refusal, presented) || refusalReported_) return;
        refusalReported_ = true;
        sayOnStandardError("vornik: " + connection_.describe(refusal));
    }

    // The close that follows saves the game as the close button would.
    void reportTheEnd() {
        if (endReported_) return;
        endReported_ = true;
        const std::string what = connection_.lost()
                                     ? "the connection to the X server " + connection_.name() + " was lost"
                                     : std::string("the window was destroyed");
        sayOnStandardError("vornik: " + what + "; the game closes");
    }

    Connection connection_;
    WindowVisual visual_;
    Window window_ = None;
    Presenter presenter_;
    Stylus stylus_;
    FullScreen fullScreen_;
    ExposedArea exposed_;
    InputQueue queued_;
    std::vector<WindowIcon> icons_;  // until the first frame
    bool mapped_ = false;
    bool makingChecked_ = false;
    bool windowGone_ = false;
    bool refusalReported_ = false;
    bool endReported_ = false;
};

}  // namespace

std::unique_ptr<Backend> openX11Backend(const Options& options, std::string* error, bool* noServer) {
    auto backend = std::make_unique<X11Backend>();
    if (!backend->start(options, error, noServer)) return nullptr;
    return backend;
}

}  // namespace ppc::display
