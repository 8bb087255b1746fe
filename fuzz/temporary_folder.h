// A folder of the fuzz run's own under $TMPDIR, named after the process, removed when it ends.
#pragma once

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_target.h"

namespace fuzz {

namespace detail {

constexpr char kPrefix[] = "vornik-fuzz-";

// libFuzzer ends with _Exit, which runs no exit handlers: the folders of our processes that are
// gone are removed by the next one.
inline void removeFoldersOfEndedRuns(const std::filesystem::path& base) {
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(base, error); it != std::filesystem::directory_iterator();
         it.increment(error)) {
        const std::filesystem::directory_entry& entry = *it;
        const std::string name = entry.path().filename().string();
        if (name.rfind(kPrefix, 0) != 0) continue;
        int pid = 0;
        const char* digits = name.c_str() + sizeof kPrefix - 1;
        const auto [end, status] = std::from_chars(digits, name.c_str() + name.size(), pid);
        struct stat info {};
        if (status != std::errc() || *end != 0 || pid <= 0 || ::lstat(entry.path().c_str(), &info) != 0 ||
            info.st_uid != ::geteuid() || ::kill(pid, 0) == 0 || errno != ESRCH) {
            continue;
        }
        std::filesystem::remove_all(entry.path(), error);
    }
}

inline std::filesystem::path makeFolder() {
    const char* base = std::getenv("TMPDIR");
    const std::filesystem::path parent = base && *base ? base : "/tmp";
    removeFoldersOfEndedRuns(parent);
    const std::filesystem::path made = parent / (kPrefix + std::to_string(::getpid()));
    std::error_code ignored;
    std::filesystem::remove_all(made, ignored);
    expect(::mkdir(made.c_str(), 0700) == 0, "a temporary folder");
    return made;
}

}  // namespace detail

inline const std::filesystem::path& temporaryFolder() {
    static const std::filesystem::path folder = detail::makeFolder();
    // Registered once the path exists, so that it runs before the path is destroyed.
    static const bool removedAtExit = std::atexit([] {
                                          std::error_code ignored;
                                          std::filesystem::remove_all(temporaryFolder(), ignored);
                                      }) == 0;
    static_cast<void>(removedAtExit);
    return folder;
}

}  // namespace fuzz
