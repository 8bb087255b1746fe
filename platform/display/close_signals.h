// SIGTERM, SIGINT and SIGHUP taken as close requests, one request for every signal received.
#pragma once

#include <functional>
#include <string>

namespace ppc::display::close_signals {

// Our handlers for the three signals, in place of the process's; false (with *error) on failure.
bool install(std::string* error);
// The previous handlers back; requests not yet taken are dropped, the watcher is stopped.
void uninstall();
// From now on uninstall() leaves our handlers in place, counting requests that nobody takes: for a
// process that ends with its run, which a close signal during its end must not end first.
void keepToTheEnd();

// True once for each signal received since install.
bool takeRequest();

// For a backend that waits on a descriptor: sleeps until `descriptor` is readable or a signal
// comes, for `milliseconds` at most (-1: no limit). False when the time ran out; true also when
// poll() was interrupted, for the caller to look again.
bool waitFor(int descriptor, int milliseconds);

// Runs `wake` on a thread of its own soon after each signal, for a backend that sleeps where a
// signal cannot reach it. `wake` must be safe to call from another thread.
bool startWatcher(std::function<void()> wake, std::string* error);
void stopWatcher();

}  // namespace ppc::display::close_signals
