// Reading a snapshot that a program writes to a named pipe, without waiting on a program that ended.
#include "support/snapshot_pipe.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>

#include "support/temp_dir.h"

namespace testing_support {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int WAIT_SECONDS = 60;

}  // namespace

// An ended process that nobody has waited for yet shows as a zombie.
bool stillRunning(pid_t pid) {
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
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

}  // namespace testing_support
