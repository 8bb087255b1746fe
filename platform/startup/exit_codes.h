// The exit codes of the layer itself, apart from the program's own (WinMain's result).
#pragma once

namespace ppc::startup {

// A VORNIK_* setting that cannot be used.
constexpr int kExitBadSetting = 2;
// No display could be opened: the program did not start.
constexpr int kExitNoDisplay = 3;
// A script line could not be carried out.
constexpr int kExitScriptFailed = 4;
// The device folder could not be locked: whether another program runs on it cannot be told.
constexpr int kExitNoLock = 6;

}  // namespace ppc::startup
