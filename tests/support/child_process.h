// Running a program of ours as a person would start it, and collecting what it leaves.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

struct ChildResult {
    int exitCode = -1;   // the process's exit code, or -1 when it was killed
    int signal = 0;      // the signal that ended it, when it was killed
    std::string output;  // standard output
    std::string errors;  // standard error
    bool timedOut = false;
};

// The test's environment as NAME=value strings, without the locale variables (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG), with `changes` applied (an empty value removes).
std::vector<std::string> childEnvironment(const std::map<std::string, std::string>& changes);

// The null-terminated array of pointers into `strings` that execve takes; `strings` must outlive it.
std::vector<char*> execArray(std::vector<std::string>& strings);

// Runs `arguments[0]` with childEnvironment(environment). The child is killed after `timeoutSeconds`.
ChildResult runChild(const std::vector<std::string>& arguments,
                     const std::map<std::string, std::string>& environment = {}, int timeoutSeconds = 60,
                     const std::filesystem::path& workingDirectory = {});

}  // namespace testing_support
