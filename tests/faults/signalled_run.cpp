// Pipes as snapshot files: the program writes to them when it reaches the moment and waits there.
#include "signalled_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "support/background_process.h"

namespace faults_test {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int WAIT_SECONDS = 60;

std::filesystem::path momentPipe(const app_test::Device& device) {
    return device.shotFile("moment.pipe");
}

std::filesystem::path releasePipe(const app_test::Device& device) {
    return device.shotFile("release.pipe");
}

}  // namespace

// An ended process that nobody has waited for yet shows as a zombie.
bool stillRunning(pid_t pid) {
    const std::string stat = testing_support::readFile("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

std::string readPipe(const std::filesystem::path& pipe, pid_t writer) {
    // Opened without waiting for the writer; until it comes, the pipe shows neither data nor end.
    const int fd = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    std::string bytes;
    const auto deadline = Clock::now() + std::chrono::seconds(WAIT_SECONDS);
    while (Clock::now() < deadline) {
        pollfd wanted{fd, POLLIN, 0};
        if (::poll(&wanted, 1, 100) < 0) break;
        if (wanted.revents & POLLIN) {
            char chunk[4096];
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n > 0) {
                bytes.append(chunk, static_cast<std::size_t>(n));
                continue;
            }
        }
        if (wanted.revents & POLLHUP) break;
        if (wanted.revents == 0 && !stillRunning(writer)) break;
    }
    ::close(fd);
    return bytes;
}

app_test::Script& holdHere(app_test::Script& script, const app_test::Device& device) {
    return script.snapshot(momentPipe(device)).snapshot(releasePipe(device));
}

testing_support::ChildResult runHeld(const app_test::Device& device, const app_test::Script& script,
                                     const std::function<void(pid_t program)>& whileHeld, const std::string& faults) {
    for (const auto& pipe : {momentPipe(device), releasePipe(device)}) {
        std::filesystem::remove(pipe);
        if (::mkfifo(pipe.c_str(), 0600) != 0) return {};
    }
    const std::filesystem::path scriptFile = device.shotFile("signalled.script");
    testing_support::writeFile(scriptFile, script.text());
    testing_support::BackgroundProcess program({VORNIK_EXECUTABLE}, {{"VORNIK_DISPLAY", "headless"},
                                                                     {"VORNIK_SCRIPT", scriptFile.string()},
                                                                     {"VORNIK_DEVICE_DIR", device.root().string()},
                                                                     {"VORNIK_FAIL", faults}});
    if (!program.started()) return {};
    const std::string moment = readPipe(momentPipe(device), program.pid());
    if (!moment.empty()) {
        testing_support::writeFile(device.shotFile("moment.png"), moment);
        whileHeld(program.pid());
        // The program goes on only once this pipe is read; or it took a request before.
        readPipe(releasePipe(device), program.pid());
    }
    return program.wait(WAIT_SECONDS);
}

testing_support::ChildResult runWithSignal(const app_test::Device& device, const app_test::Script& script,
                                           int signalNumber, const std::string& faults) {
    return runHeld(
        device, script, [signalNumber](pid_t program) { ::kill(program, signalNumber); }, faults);
}

}  // namespace faults_test
