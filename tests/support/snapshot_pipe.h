// Named pipes as snapshot files: a program writes its snapshot there and waits until a test reads it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace testing_support {

// True while the process has not ended; an ended one that nobody has waited for yet is not reaped,
// so that the process's own wait still gets its status.
bool stillRunning(pid_t pid);

// Everything `writer` writes to the named pipe, from when it opens it to when it closes it; empty
// when it ended without writing, or did not come within the wait.
std::string readPipe(const std::filesystem::path& pipe, pid_t writer);

}  // namespace testing_support
