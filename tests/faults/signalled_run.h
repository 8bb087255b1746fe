// Running the program on a script that holds it at one moment, while the test sends it a signal.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

#include "program_run.h"
#include "support/snapshot_pipe.h"

namespace faults_test {

using testing_support::readPipe;
using testing_support::stillRunning;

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
