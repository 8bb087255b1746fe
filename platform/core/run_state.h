// What the core holds for one run: the run's settings, the calls to fail and the trace's note. Its tear-down makes it
// fresh again, so that nothing of a run reaches the next one in the process.
#pragma once

#include <map>
#include <string>

#include <windows.h>

#include "core/area_state.h"
#include "core/runtime.h"

namespace ppc::faults {

// One call to fail (core/faults.h): with `code`, at every call or only at the `onlyCall`-th.
struct Fault {
    DWORD code = 0;
    unsigned onlyCall = 0;  // 0: every call
    unsigned callsSeen = 0;
};

}  // namespace ppc::faults

namespace ppc::trace {

// What the host answered on the way to a refusal, for the trace line that follows (core/trace.h).
struct HostReason {
    unsigned long code = 0;
    std::string reason;
};

}  // namespace ppc::trace

namespace ppc::core {

struct RunState {
    Runtime runtime;
    std::map<std::string, faults::Fault, std::less<>> faults;
    trace::HostReason hostReason;
};

// The end of a run, once every area above has ended its own: every object a handle designates
// goes, then the state is made fresh.
void tearDown();

}  // namespace ppc::core
