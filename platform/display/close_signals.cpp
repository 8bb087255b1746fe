// Signal handlers that only count and write one byte to a pipe, the rest done outside the handler.
#include "close_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>

namespace ppc::display::close_signals {

namespace {

// Turns each close signal into a count and a byte in a non-blocking pipe, leaving the rest to
// ordinary code. A backend either polls that pipe and drains it, or has the watcher thread poll it
// and call back; in both cases the requests are taken from the count, not from the bytes. The
// handlers must be installed before the watcher starts, and the watcher is joined before the pipe
// it reads is closed.
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

static_assert(std::atomic<int>::is_always_lock_free, "the handler needs a lock-free counter");
std::atomic<int> g_pending{0};
// The handler's wake-up pipe: read by the watcher; -1 while nothing is installed.
std::atomic<int> g_wakeWrite{-1};
int g_wakeRead = -1;
struct sigaction g_previous[std::size(kSignals)];
bool g_installed = false;
bool g_keptToTheEnd = false;

// The watcher thread, told to stop through its own pipe so that a flood of signals cannot hide it.
int g_stopPipe[2] = {-1, -1};
pthread_t g_watcher;
bool g_watching = false;
std::function<void()> g_wake;

void onCloseSignal(int) {
    // The write may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    g_pending.fetch_add(1);
    const int fd = g_wakeWrite.load();
    // A full pipe already holds a wake-up: the count is what matters.
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t written = write(fd, "s", 1);
    }
    errno = savedErrno;
}

bool fail(std::string* error, const std::string& what) {
    if (error) *error = "vornik: " + what + ": " + std::strerror(errno);
    return false;
}

void closeBoth(int pipeEnds[2]) {
    for (int i = 0; i < 2; ++i) {
        if (pipeEnds[i] >= 0) ::close(pipeEnds[i]);
        pipeEnds[i] = -1;
    }
}

void drain(int descriptor) {
    char bytes[64];
    while (read(descriptor, bytes, sizeof bytes) > 0) {
    }
}

void* watch(void*) {
    const int signalRead = g_wakeRead;
    pollfd fds[2] = {{signalRead, POLLIN, 0}, {g_stopPipe[0], POLLIN, 0}};
    for (;;) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return nullptr;
        }
        // Looked at before the signals, and its byte is never read, so a stop stays visible.
        if (fds[1].revents) return nullptr;
        if (fds[0].revents & POLLIN) {
            // Drained before the call: a signal that lands during the callback leaves a new byte
            // and wakes the thread again.
            drain(signalRead);
            g_wake();
        }
    }
}

}  // namespace

bool install(std::string* error) {
    uninstall();
    int wakePipe[2];
    if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) return fail(error, "cannot create a pipe");
    g_wakeRead = wakePipe[0];
    g_wakeWrite.store(wakePipe[1]);
    // Pipe and count are ready before the first sigaction, since a signal may arrive right after
    // it and a later reset would drop it.
    g_pending.store(0);

    struct sigaction action {};
    action.sa_handler = onCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        if (sigaction(kSignals[i], &action, &g_previous[i]) != 0) {
            const int savedErrno = errno;
            // Only the handlers before i were replaced and have a previous action to put back.
            for (std::size_t j = 0; j < i; ++j) sigaction(kSignals[j], &g_previous[j], nullptr);
            int ends[2] = {g_wakeRead, g_wakeWrite.exchange(-1)};
            closeBoth(ends);
            g_wakeRead = -1;
            errno = savedErrno;
            return fail(error, "cannot handle the close signals");
        }
    }
    g_installed = true;
    return true;
}

void uninstall() {
    stopWatcher();
    if (!g_installed) return;
    if (!g_keptToTheEnd) {
        for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
        g_installed = false;
    }
    int ends[2] = {g_wakeRead, g_wakeWrite.exchange(-1)};
    closeBoth(ends);
    g_wakeRead = -1;
    g_pending.store(0);
}

void keepToTheEnd() {
    g_keptToTheEnd = true;
}

bool takeRequest() {
    int pending = g_pending.load();
    // A failed exchange reloads pending, so a signal counted meanwhile is kept; from a count of 2,
    // two calls answer true and the third false.
    while (pending > 0 && !g_pending.compare_exchange_weak(pending, pending - 1)) {
    }
    return pending > 0;
}

bool waitFor(int descriptor, int milliseconds) {
    pollfd descriptors[2] = {{descriptor, POLLIN, 0}, {g_wakeRead, POLLIN, 0}};
    const nfds_t count = g_wakeRead >= 0 ? 2 : 1;
    const int ready = poll(descriptors, count, milliseconds);
    if (ready < 0) return true;
    if (count == 2 && descriptors[1].revents) drain(g_wakeRead);
    return ready > 0;
}

bool startWatcher(std::function<void()> wake, std::string* error) {
    stopWatcher();
    if (!g_installed) {
        errno = EINVAL;
        return fail(error, "no close signal handlers to watch");
    }
    if (pipe2(g_stopPipe, O_CLOEXEC) != 0) return fail(error, "cannot create a pipe");
    // Set before the thread exists, because the thread reads it without a lock.
    g_wake = std::move(wake);
    const int status = pthread_create(&g_watcher, nullptr, watch, nullptr);
    if (status != 0) {
        closeBoth(g_stopPipe);
        g_wake = nullptr;
        // pthread_create returns its error instead of setting errno, where fail() looks for it.
        errno = status;
        return fail(error, "cannot start the close signal watcher");
    }
    g_watching = true;
    return true;
}

void stopWatcher() {
    if (!g_watching) return;
    [[maybe_unused]] const ssize_t written = write(g_stopPipe[1], "q", 1);
    // Waits for a callback in progress, so the caller must hold no lock that the callback needs.
    pthread_join(g_watcher, nullptr);
    g_watching = false;
    closeBoth(g_stopPipe);
    g_wake = nullptr;
}

}  // namespace ppc::display::close_signals
