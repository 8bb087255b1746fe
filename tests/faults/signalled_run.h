// Running the program on a script that holds it at one moment, while the test sends it a signal.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

#include "program_run.h"

namespace faults_test {

// True while the process has not ended; an ended one that nobody has waited for yet is not reaped,
// so that the process's own wait still gets its status.
bool stillRunning(pid_t pid);

// Everything `writer` writes to the named pipe, from when it opens it to when it closes it; empty
// when it ended without writing, or did not come within the wait.
std::string readPipe(const std::filesystem::path& pipe, pid_t writer);

// Holds the program where the script has brought it: its snapshots go to pipes that the test
// reads, the first to see the moment, the second to let the program go on once the signal is sent.
app_test::Script& holdHere(app_test::Script& script, const app_test::Device& device);

// Runs `script`, which must hold once, and calls `whileHeld` with the program's process while it
// is held; the program goes on once that returns. The screen at that moment is left in
// device.shotFile("moment.png"). `whileHeld` is not called when the program never got there.
testing_support::ChildResult runHeld(const app_test::Device& device, const app_test::Script& script,
                                     const std::function<void(pid_t program)>& whileHeld,
                                     const std::string& faults = "");

// runHeld, sending `signalNumber` while the program is held.
testing_support::ChildResult runWithSignal(const app_test::Device& device, const app_test::Script& script,
                                           int signalNumber, const std::string& faults = "");

}  // namespace faults_test
