// A private X server (Xvfb) for the tests of the window backend, started on a free display.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace testing_support {

// Starts `Xvfb -displayfd <fd> -screen 0 <screen> -nolisten tcp [arguments]` and waits until it
// is ready; `arguments` may take extensions away (`-extension RENDER`). Nothing global is set:
// pass display() as DISPLAY to the programs that should use it.
class XvfbServer {
public:
    explicit XvfbServer(const std::string& screen = "800x700x24", const std::vector<std::string>& arguments = {});
    // Stops the server.
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool running() const { return !display_.empty(); }
    // ":N", or empty when the server did not start.
    const std::string& display() const { return display_; }
    // Why it did not start, with what Xvfb said then.
    const std::string& error() const { return error_; }
    // Stops the server where it is (SIGSTOP), as one that no longer answers, and lets it go on.
    void pause() const;
    void resume() const;

private:
    void stop();

    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};

}  // namespace testing_support
