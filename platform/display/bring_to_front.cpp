// Bringing another process's window to the front, from the identity that its backend gave.
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

#include "display.h"
#include "x11_connection.h"
#include "x11_desktop.h"

namespace ppc::display {

namespace {

using namespace x11;

// "x11 DISPLAY WINDOW", as the X11 backend's identity() writes it. (No string streams: in the
// player's build, with the C++ library linked in, they alone would add half a megabyte.)
bool readIdentity(std::string_view identity, std::string* displayName, Window* window) {
    std::string_view words[3];
    for (std::string_view& word : words) {
        const std::size_t end = identity.find(' ');
        word = identity.substr(0, end);
        identity = end == std::string_view::npos ? std::string_view() : identity.substr(end + 1);
        if (word.empty()) return false;
    }
    if (words[0] != "x11" || !identity.empty()) return false;
    unsigned long id = 0;
    const auto [end, failure] = std::from_chars(words[2].data(), words[2].data() + words[2].size(), id);
    if (failure != std::errc{} || end != words[2].data() + words[2].size() || id == 0) return false;
    *displayName = words[1];
    *window = static_cast<Window>(id);
    return true;
}

// The launcher's time of the click that started this process, from the start-up notification's
// DESKTOP_STARTUP_ID ("..._TIME<milliseconds>"), so that the window manager lets it take the focus.
Time launchTime() {
    const char* id = std::getenv("DESKTOP_STARTUP_ID");
    const char* mark = id ? std::strstr(id, "_TIME") : nullptr;
    if (!mark) return CurrentTime;
    unsigned long time = 0;
    const char* digits = mark + 5;
    const auto [end, failure] = std::from_chars(digits, digits + std::strlen(digits), time);
    return failure == std::errc{} && end != digits ? static_cast<Time>(time) : CurrentTime;
}

// Only a window of ours: a window id may have been given to another client since.
bool isOurWindow(Connection& connection, Window window) {
    XClassHint classes{};
    const bool read = XGetClassHint(connection.display(), window, &classes) != 0;
    const bool ours = read && classes.res_class && std::strcmp(classes.res_class, "Vornik") == 0;
    if (classes.res_name) XFree(classes.res_name);
    if (classes.res_class) XFree(classes.res_class);
    return !connection.sync() && ours;
}

// Asks the X server at `displayName` to show `window` in front.
bool raiseWindow(const std::string& displayName, Window window) {
    Connection connection;
    if (!connection.open(displayName.c_str(), nullptr) || !isOurWindow(connection, window)) return false;
    if (windowManagerAnswers(connection)) {
        // No window of this process is active: the last datum is None.
        askWindowManager(connection, window, connection.atoms().netActiveWindow,
                         {kFromApplication, static_cast<long>(launchTime()), None, 0});
        return !connection.sync() && !connection.lost();
    }
    // Nobody manages the windows: the window is put on top and given the keyboard here.
    XMapRaised(connection.display(), window);
    if (connection.sync() || connection.lost()) return false;
    XSetInputFocus(connection.display(), window, RevertToParent, CurrentTime);
    connection.sync();  // a window that cannot take the focus is still in front
    return !connection.lost();
}

// Xlib has no limit on the time a connection or a round trip takes, and a server that is stopped
// or cut off never answers: the raise is made by a child process, which is given about a second.
constexpr auto kRaiseLimit = std::chrono::seconds(1);

bool raiseWithinLimit(const std::string& displayName, Window window) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) _exit(raiseWindow(displayName, window) ? 0 : 1);
    const auto deadline = std::chrono::steady_clock::now() + kRaiseLimit;
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (ended < 0 && errno != EINTR) return false;
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(child, SIGKILL);
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return false;
}

}  // namespace

bool bringToFront(std::string_view identity) {
    std::string displayName;
    Window window = None;
    if (!readIdentity(identity, &displayName, &window)) return false;
    // Only a window on the player's own display: a server named by a file alone is never reached.
    const char* own = std::getenv("DISPLAY");
    if (!own || displayName != own) return false;
    return raiseWithinLimit(displayName, window);
}

}  // namespace ppc::display
