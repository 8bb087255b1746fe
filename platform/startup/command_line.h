// The two command lines the layer answers itself, before anything else: --help and --version.
#pragma once

#include <optional>
#include <string>

namespace ppc::startup {

// The text to print for `vornik --help` (in the player's language) or `vornik --version`; nothing
// for any other command line, which goes to the program as it is.
std::optional<std::string> commandLineAnswer(int argc, const char* const* argv);

// The answer could not be written to standard output.
constexpr int kExitOutputFailed = 5;

}  // namespace ppc::startup
