// The side thread made with every signal blocked, which it inherits, and its processor as an attribute.
#include "core/side_thread.h"

#include <sched.h>
#include <signal.h>

namespace ppc {

namespace {

void keepOffThisProcessor(pthread_attr_t* attributes) {
    cpu_set_t allowed;
    const int here = sched_getcpu();
    if (here < 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2) return;
    CPU_CLR(here, &allowed);
    pthread_attr_setaffinity_np(attributes, sizeof allowed, &allowed);
}

}  // namespace

bool startSideThread(pthread_t* thread, void* (*work)(void*), void* argument) {
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    keepOffThisProcessor(&attributes);
    const bool started = pthread_create(thread, &attributes, work, argument) == 0;
    pthread_attr_destroy(&attributes);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return started;
}

}  // namespace ppc
