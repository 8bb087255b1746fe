// Everything below a folder, to tell that a run made, changed or removed nothing there.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace faults_test {

// Each entry below `folder` by its relative name: a file's bytes, or "(folder)", "(link to
// TARGET)", "(pipe)", "(other)"; links are not followed. A file as `folder` is the entry ".".
std::map<std::string, std::string> contentsOf(const std::filesystem::path& folder);

}  // namespace faults_test
