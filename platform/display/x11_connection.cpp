// Opening the X connection with handlers that keep its errors and its loss from ending the process.
#include "x11_connection.h"

#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <ctime>
#include <iterator>

namespace ppc::display::x11 {

namespace {

// Xlib's handlers are the process's; ours keep the first refusal for whoever looks next.
Refusal g_refusal;
XID g_expected = None;
int g_connections = 0;
XErrorHandler g_previousErrors = nullptr;
// Ours and other libraries' connections whose loss is quiet.
int g_quietLosses = 0;
XIOErrorHandler g_previousLoss = nullptr;

int keepRefusal(Display*, XErrorEvent* event) {
    if (g_expected != None && event->resourceid == g_expected) return 0;
    if (!g_refusal) {
        g_refusal.error = event->error_code;
        g_refusal.request = event->request_code;
        g_refusal.minor = event->minor_code;
    }
    return 0;
}

// Xlib's own would print several lines; the backend says it in one, and the exit handler that
// follows keeps the process alive.
int quietLoss(Display*) {
    return 0;
}

void holdQuietLoss() {
    if (g_quietLosses++ == 0) g_previousLoss = XSetIOErrorHandler(quietLoss);
}

void releaseQuietLoss() {
    if (g_quietLosses > 0 && --g_quietLosses == 0) XSetIOErrorHandler(g_previousLoss);
}

void internAtoms(Display* display, Atoms* atoms) {
    struct Name {
        const char* text;
        Atom* atom;
    };
    const Name names[] = {
        {"WM_PROTOCOLS", &atoms->wmProtocols},
        {"WM_DELETE_WINDOW", &atoms->wmDeleteWindow},
        {"_NET_WM_PING", &atoms->netWmPing},
        {"_NET_WM_NAME", &atoms->netWmName},
        {"_NET_WM_ICON_NAME", &atoms->netWmIconName},
        {"UTF8_STRING", &atoms->utf8String},
        {"_NET_WM_PID", &atoms->netWmPid},
        {"_NET_WM_ICON", &atoms->netWmIcon},
        {"_NET_WM_WINDOW_TYPE", &atoms->netWmWindowType},
        {"_NET_WM_WINDOW_TYPE_NORMAL", &atoms->netWmWindowTypeNormal},
        {"_NET_WM_STATE", &atoms->netWmState},
        {"_NET_WM_STATE_FULLSCREEN", &atoms->netWmStateFullscreen},
        {"_NET_SUPPORTING_WM_CHECK", &atoms->netSupportingWmCheck},
        {"_NET_WORKAREA", &atoms->netWorkarea},
        {"_NET_CURRENT_DESKTOP", &atoms->netCurrentDesktop},
        {"_NET_ACTIVE_WINDOW", &atoms->netActiveWindow},
        {"WM_LOCALE_NAME", &atoms->wmLocaleName},
    };
    char* texts[std::size(names)];
    Atom found[std::size(names)] = {};
    for (std::size_t i = 0; i < std::size(names); ++i) texts[i] = const_cast<char*>(names[i].text);
    // Fails only with the connection, after which no atom is asked for.
    XInternAtoms(display, texts, static_cast<int>(std::size(names)), False, found);
    for (std::size_t i = 0; i < std::size(names); ++i) *names[i].atom = found[i];
}

}  // namespace

bool Connection::open(const char* name, std::string* error) {
    const char* shown = name ? name : XDisplayName(nullptr);
    display_ = XOpenDisplay(name);
    if (!display_) {
        if (error) {
            *error = shown && *shown ? std::string("no X server answers at DISPLAY \"") + shown + "\""
                                     : std::string("DISPLAY is not set");
        }
        return false;
    }
    if (g_connections++ == 0) {
        g_previousErrors = XSetErrorHandler(keepRefusal);
        g_refusal = {};
    }
    holdQuietLoss();
    XSetIOErrorExitHandler(display_, noteLoss, this);
    internAtoms(display_, &atoms_);
    return true;
}

Connection::~Connection() {
    if (!display_) return;
    // Closing never waits on the server: Xlib's close makes a round trip, which a server that is
    // stopped or cut off never answers. Cut, the connection fails at once, as after a loss, and Xlib
    // only frees what it holds; what the server had not handled goes, as at any client's end.
    closeCutConnection(display_, [this] { XCloseDisplay(display_); });
    releaseQuietLoss();
    if (--g_connections == 0) {
        XSetErrorHandler(g_previousErrors);
        g_refusal = {};
    }
}

void watchForeignConnection(Display* display, void (*lost)(Display*, void*), void* data) {
    holdQuietLoss();
    XSetIOErrorExitHandler(display, lost, data);
}

void unwatchForeignConnection() {
    releaseQuietLoss();
}

void closeCutConnection(Display* display, const std::function<void()>& close) {
    ::shutdown(ConnectionNumber(display), SHUT_RDWR);
    // The close writes to the connection just cut: the EPIPE that answers must not end a process
    // that does not ignore SIGPIPE.
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    close();
    const timespec now{0, 0};
    while (sigtimedwait(&pipeSignal, nullptr, &now) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void Connection::noteLoss(Display*, void* connection) {
    static_cast<Connection*>(connection)->lost_ = true;
}

std::string Connection::name() const {
    return DisplayString(display_);
}

Refusal Connection::sync() {
    if (!lost_) XSync(display_, False);
    return takeRefusal();
}

Refusal Connection::takeRefusal() {
    const Refusal refusal = g_refusal;
    g_refusal = {};
    return refusal;
}

void Connection::expectRefusalsOf(XID resource) {
    g_expected = resource;
}

std::string Connection::describe(const Refusal& refusal) const {
    char text[128] = "";
    if (!lost_) XGetErrorText(display_, refusal.error, text, sizeof text);
    return "the X server refused request " + std::to_string(refusal.request) + "." + std::to_string(refusal.minor) +
           " (" + (*text ? text : "error " + std::to_string(refusal.error)) + ")";
}

}  // namespace ppc::display::x11
