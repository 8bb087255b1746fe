// Where each call of the layer asks, at its start, whether a test wants it to fail.
#pragma once

#include "core/fault_names.h"
#include "core/trace.h"

namespace ppc::kernel {

// True when the fault table says `callName` must fail now; the fault's code is then already the
// last error, so the caller only has to answer its failure value. Traced in the caller's area.
bool failNow(faults::FaultName callName, trace::Site site = {});

}  // namespace ppc::kernel
