// Where each call of the layer asks, at its start, whether a test wants it to fail.
#pragma once

#include "core/fault_names.h"

namespace ppc::kernel {

// True when the fault table says `callName` must fail now; the fault's code is then already the
// last error, so the caller only has to answer its failure value.
bool failNow(faults::FaultName callName);

}  // namespace ppc::kernel
