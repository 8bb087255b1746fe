// fork and exec with both output streams on pipes, drained through poll while the test waits.
#include "background_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace testing_support {

namespace {

using Clock = std::chrono::steady_clock;

int millisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

BackgroundProcess::BackgroundProcess(const std::vector<std::string>& arguments,
                                     const std::map<std::string, std::string>& environment) {
    if (arguments.empty()) return;
    std::vector<std::string> envStrings = childEnvironment(environment);
    const std::vector<char*> envp = execArray(envStrings);
    std::vector<std::string> argStrings = arguments;
    const std::vector<char*> argv = execArray(argStrings);

    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0) return;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    if (pid_ < 0) {
        close(out[0]);
        close(err[0]);
        return;
    }
    output_ = out[0];
    errorOutput_ = err[0];
}

BackgroundProcess::~BackgroundProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) close(output_);
    if (errorOutput_ >= 0) close(errorOutput_);
}

void BackgroundProcess::stopReadingErrors() {
    if (errorOutput_ >= 0) close(errorOutput_);
    errorOutput_ = -1;
}

bool BackgroundProcess::pump(int timeoutMilliseconds) {
    pollfd fds[2] = {{output_, POLLIN, 0}, {errorOutput_, POLLIN, 0}};
    if (output_ < 0 && errorOutput_ < 0) return false;
    if (poll(fds, 2, timeoutMilliseconds) <= 0) return false;
    char buffer[4096];
    int* ends[2] = {&output_, &errorOutput_};
    for (int i = 0; i < 2; ++i) {
        if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
        if (n <= 0) {
            close(*ends[i]);
            *ends[i] = -1;
        } else {
            (i == 0 ? pendingOutput_ : errors_).append(buffer, static_cast<std::size_t>(n));
        }
    }
    return true;
}

std::optional<std::string> BackgroundProcess::readLine(int timeoutSeconds) {
    const auto deadline = Clock::now() + std::chrono::seconds(timeoutSeconds);
    for (;;) {
        const std::size_t newline = pendingOutput_.find('\n');
        if (newline != std::string::npos) {
            std::string line = pendingOutput_.substr(0, newline);
            pendingOutput_.erase(0, newline + 1);
            return line;
        }
        if (output_ < 0 || !pump(millisecondsLeft(deadline))) return std::nullopt;
    }
}

void BackgroundProcess::sendSignal(int signalNumber) const {
    if (pid_ > 0) kill(pid_, signalNumber);
}

ChildResult BackgroundProcess::wait(int timeoutSeconds) {
    ChildResult result;
    if (pid_ <= 0) return result;
    const auto deadline = Clock::now() + std::chrono::seconds(timeoutSeconds);
    while ((output_ >= 0 || errorOutput_ >= 0) && millisecondsLeft(deadline) > 0) pump(millisecondsLeft(deadline));
    if (output_ >= 0 || errorOutput_ >= 0) {
        result.timedOut = true;
        kill(pid_, SIGKILL);
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    result.output = pendingOutput_;
    result.errors = errors_;
    pendingOutput_.clear();
    return result;
}

}  // namespace testing_support
