// Pipes as snapshot files: the program writes to them when it reaches the moment and waits there.
#include "signalled_run.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/background_process.h"
#include "support/snapshot_pipe.h"

namespace faults_test {

namespace {

constexpr int WAIT_SECONDS = 60;

std::filesystem::path momentPipe(const app_test::Device& device) {
    return device.shotFile("moment.pipe");
}

std::filesystem::path releasePipe(const app_test::Device& device) {
    return device.shotFile("release.pipe");
}

}  // namespace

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
