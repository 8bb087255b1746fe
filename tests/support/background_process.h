// A program of ours left running while the test talks to it: its output read line by line.
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"

namespace testing_support {

class BackgroundProcess {
public:
    // Starts `arguments[0]` with the test's environment plus `environment` (as runChild does).
    explicit BackgroundProcess(const std::vector<std::string>& arguments,
                               const std::map<std::string, std::string>& environment = {});
    // Kills the process if it still runs.
    ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // The next line of standard output, without its newline; nothing when the output ends or no
    // line comes within the timeout.
    std::optional<std::string> readLine(int timeoutSeconds = 20);
    // Standard error so far.
    const std::string& errors() const { return errors_; }

    void sendSignal(int signalNumber) const;
    // Closes the reading end of its standard error, as a log reader that ends does: each later
    // write of the program to it fails (EPIPE, or SIGPIPE where not ignored).
    void stopReadingErrors();
    // Waits for the end (killing the process after the timeout), with the output not yet read.
    ChildResult wait(int timeoutSeconds = 20);

private:
    // Reads what is there within the timeout; false when both streams have ended or time is up.
    bool pump(int timeoutMilliseconds);

    pid_t pid_ = -1;
    int output_ = -1;
    int errorOutput_ = -1;
    std::string pendingOutput_;
    std::string errors_;
};

}  // namespace testing_support
