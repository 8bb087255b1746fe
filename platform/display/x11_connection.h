// The connection to the X server: its atoms, the requests it refuses, and its loss.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <string>

namespace ppc::display::x11 {

// The atoms the window uses, interned together in one round trip; Xlib keeps them, so that its own
// calls that intern one of them (XSetWMProperties) need no round trip of their own.
struct Atoms {
    Atom wmProtocols = None;
    Atom wmDeleteWindow = None;
    Atom netWmPing = None;
    Atom netWmName = None;
    Atom netWmIconName = None;
    Atom utf8String = None;
    Atom netWmPid = None;
    Atom netWmIcon = None;
    Atom netWmWindowType = None;
    Atom netWmWindowTypeNormal = None;
    Atom netWmState = None;
    Atom netWmStateFullscreen = None;
    Atom netSupportingWmCheck = None;
    Atom netWorkarea = None;
    Atom netCurrentDesktop = None;
    Atom netActiveWindow = None;
    Atom wmLocaleName = None;  // XSetWMProperties's own, asked with the others
};

// A request the X server refused: its error code, and the request's major and minor opcodes.
struct Refusal {
    int error = Success;
    int request = 0;
    int minor = 0;
    explicit operator bool() const { return error != Success; }
};

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Connects to `name` (null: $DISPLAY). False, with why in *error, when no X server answers.
    bool open(const char* name, std::string* error);

    Display* display() const { return display_; }
    Window root() const { return DefaultRootWindow(display_); }
    const Atoms& atoms() const { return atoms_; }
    // The display's name, as another process would open it.
    std::string name() const;

    // True once the server has gone (it ended, or the link broke): no request may be made any
    // more, and Xlib, told so, no longer ends the process.
    bool lost() const { return lost_; }

    // Waits until the server has handled every request sent so far; the first it refused since
    // the last look, if any. Refusals never end the process (Xlib's default): they wait here.
    Refusal sync();
    // The first refusal since the last look, without waiting.
    Refusal takeRefusal();
    // While set (not None), refusals of requests on `resource` are expected and dropped, the others
    // kept: for a question about a window that may be gone.
    void expectRefusalsOf(XID resource);
    // One line naming a refusal, for standard error.
    std::string describe(const Refusal& refusal) const;

private:
    static void noteLoss(Display*, void* connection);

    Display* display_ = nullptr;
    Atoms atoms_;
    bool lost_ = false;
};

// A connection that another library opened (SDL's): its loss calls `lost` and lets the process go
// on, without Xlib's lines, until unwatchForeignConnection(). Its close, closeForeignConnection(),
// never waits on the server either.
void watchForeignConnection(Display* display, void (*lost)(Display*, void*), void* data);
void unwatchForeignConnection();
// Cuts the connection so that whatever closes it next (the library's own teardown, `close`) fails
// at once instead of waiting for a server that may not answer; SIGPIPE is held off meanwhile.
void closeCutConnection(Display* display, const std::function<void()>& close);

}  // namespace ppc::display::x11
