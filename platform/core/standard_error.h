// Standard error as the layer uses it: a courtesy to whoever reads it, never a step a run depends on.
#pragma once

#include <string_view>

namespace ppc {

// Writes `line` and a line break to standard error, in one write where it can. A write that fails
// (a pipe nobody reads, a full disk) is dropped: errno and everything else stay as they were.
void sayOnStandardError(std::string_view line);

// The same for text that brings its own line breaks, as it stands.
void writeStandardError(std::string_view text);

}  // namespace ppc
