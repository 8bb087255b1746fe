// The tick count and Sleep, on the host's monotonic clock.
#include <sched.h>
#include <time.h>

#include <cerrno>
#include <cstdint>

#include <windows.h>

DWORD WINAPI GetTickCount() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const auto milliseconds = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                              static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    // The device's count wraps after 49.7 days; so does this one.
    return static_cast<DWORD>(milliseconds);
}

void WINAPI Sleep(DWORD milliseconds) {
    timespec remaining{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    if (milliseconds == 0) {
        ::sched_yield();
        return;
    }
    while (::nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}
