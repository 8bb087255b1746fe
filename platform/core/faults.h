// Faults on request: tests make one named call of the layer fail with a chosen error code.
#pragma once

#include <string>
#include <string_view>

#include <windows.h>

#include "fault_names.h"

namespace ppc::faults {

// The form of VORNIK_FAIL: entries "Name=code" separated by ';', where code is decimal or 0x-hex.
// "Name#n=code" fails only the n-th call (from 1). Each Name must be one of kFailableNames.
// Answers false, the table left as it was and the reason in `problem`, for a form it cannot use.
bool configure(std::string_view entries, std::string* problem = nullptr);
void clear();

// Asked by a call at its start: true when it must fail, with the code to set as the last error.
bool shouldFail(FaultName callName, DWORD* errorCode);

// How many times `callName` has asked since the table was set; 0 for a name it does not hold.
// Lets a test learn how often a run makes a call, to make each of those calls fail in turn.
unsigned callsSeen(std::string_view callName);

}  // namespace ppc::faults
