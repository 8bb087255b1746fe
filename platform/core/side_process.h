// A short-lived child process for work whose memory must not count against the program's own.
#pragma once

#include <sys/types.h>

namespace ppc {

// Runs `work(argument)` in a child process made by fork, at a lower priority, which holds none of
// the caller's files but the standard ones (so that no lock or connection of the program lives on
// in it) and takes the close signals as a plain process does; it ends when the work returns. Only
// from a process of one thread, where the child may do anything the parent could: false when the
// caller has other threads or no child can be made, and the caller then does the work itself.
bool startSideProcess(pid_t* child, void (*work)(void*), void* argument);

// Waits up to `milliseconds` for the child to end, and reaps it; false when it still runs, left to
// end on its own.
bool waitForSideProcess(pid_t child, int milliseconds);

}  // namespace ppc
