// Running the program on a script that holds it at one moment, while the test sends it a signal.
#pragma once

#include "program_run.h"

namespace faults_test {

// Holds the program where the script has brought it: its snapshots go to pipes that the test
// reads, the first to see the moment, the second to let the program go on once the signal is sent.
app_test::Script& holdHere(app_test::Script& script, const app_test::Device& device);

// Runs `script`, which must hold once, and sends `signalNumber` while the program is held. The
// screen at that moment is left in device.shotFile("moment.png").
testing_support::ChildResult runWithSignal(const app_test::Device& device, const app_test::Script& script,
                                           int signalNumber, const std::string& faults = "");

}  // namespace faults_test
