// Xvfb picks a free display itself and writes its number on the -displayfd pipe once it accepts.
// What it says goes to a file in memory, read only when it did not start: a pipe that nobody reads
// would hold it up once full.
#include "xvfb.h"

#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace testing_support {

namespace {

constexpr int kStartSeconds = 20;
constexpr int kChildDisplayFd = 3;
// Of what Xvfb said, its start and its end: a refused option is followed by the whole usage.
constexpr std::size_t kSaidKept = 1500;

// Runs in the forked child: only async-signal-safe calls until exec.
[[noreturn]] void execXvfb(int displayWrite, int messages, char* const* argv) {
    if (displayWrite == kChildDisplayFd) {
        fcntl(displayWrite, F_SETFD, 0);
    } else {
        dup2(displayWrite, kChildDisplayFd);
    }
    const int devNull = open("/dev/null", O_RDWR);
    if (devNull >= 0) {
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
    }
    if (messages >= 0) dup2(messages, STDERR_FILENO);
    execvp("Xvfb", argv);
    _exit(127);
}

// What Xvfb wrote to `messages`, shortened in its middle when long; empty when it said nothing.
std::string whatItSaid(int messages) {
    std::string said;
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t n = pread(messages, buffer, sizeof buffer, at);
        if (n <= 0) break;
        said.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
    while (!said.empty() && (said.back() == '\n' || said.back() == ' ')) said.pop_back();
    if (said.size() > 2 * kSaidKept) {
        said = said.substr(0, kSaidKept) + "\n[...]\n" + said.substr(said.size() - kSaidKept);
    }
    return said;
}

}  // namespace

XvfbServer::XvfbServer(const std::string& screen, const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {
        "Xvfb", "-displayfd", std::to_string(kChildDisplayFd), "-screen", "0", screen, "-nolisten", "tcp"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // Made before the fork: the child may only exec.
    const std::vector<char*> argv = execArray(command);
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        error_ = "cannot create a pipe for Xvfb";
        return;
    }
    // Without it, Xvfb's messages are lost as before, and only its start's outcome is known.
    const int messages = memfd_create("xvfb-messages", MFD_CLOEXEC);
    pid_ = fork();
    if (pid_ == 0) execXvfb(pipeEnds[1], messages, argv.data());
    close(pipeEnds[1]);
    if (pid_ < 0) {
        close(pipeEnds[0]);
        if (messages >= 0) close(messages);
        error_ = "cannot fork for Xvfb";
        return;
    }

    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kStartSeconds);
    pollfd fd{pipeEnds[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                std::chrono::steady_clock::now());
        if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[32];
        const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        number.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);

    const std::size_t newline = number.find('\n');
    if (newline == std::string::npos || newline == 0) {
        int status = 0;
        const bool ended = waitpid(pid_, &status, WNOHANG) == pid_;
        if (ended) pid_ = -1;
        error_ = ended && WIFEXITED(status) && WEXITSTATUS(status) == 127
                     ? "Xvfb is not installed (it comes with the package xvfb)"
                     : "Xvfb did not report a display";
        stop();
        if (messages >= 0) {
            const std::string said = whatItSaid(messages);
            if (!said.empty()) error_ += "; it said:\n" + said;
            close(messages);
        }
        return;
    }
    if (messages >= 0) close(messages);
    display_ = ":" + number.substr(0, newline);
}

XvfbServer::~XvfbServer() {
    stop();
}

void XvfbServer::pause() const {
    if (pid_ > 0) kill(pid_, SIGSTOP);
}

void XvfbServer::resume() const {
    if (pid_ > 0) kill(pid_, SIGCONT);
}

void XvfbServer::stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // A paused server takes the signal once it goes on.
    kill(pid_, SIGCONT);
    // A server that ignores SIGTERM must not outlive the test.
    for (int tries = 0; tries < 100; ++tries) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

}  // namespace testing_support
