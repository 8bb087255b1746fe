// A short-lived side thread for the start-up's work that need not wait on the program's own thread.
#pragma once

#include <pthread.h>

namespace ppc {

// Runs `work(argument)` on a new thread that takes no signals (they are for the program's thread,
// which turns them into close requests) and, when another processor is free, not the caller's:
// a new thread starts on its creator's processor and would share it for just the milliseconds that
// matter. False when no thread could be made; the caller then does the work itself.
bool startSideThread(pthread_t* thread, void* (*work)(void*), void* argument);

}  // namespace ppc
