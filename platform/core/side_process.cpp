// fork for one process of one thread, the child's files closed and its signals as a plain process's.
#include "core/side_process.h"

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace ppc {

namespace {

// Below the program, which may be drawing its next frame on the same processor.
constexpr int kChildNiceness = 10;

int threadsOfThisProcess() {
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return -1;
    int count = 0;
    while (const dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] != '.') ++count;
    }
    closedir(tasks);
    return count;
}

void closeInheritedFiles() {
    if (close_range(3, ~0U, 0) == 0) return;
    const long most = sysconf(_SC_OPEN_MAX);
    for (long descriptor = 3; descriptor < (most > 0 ? most : 1024); ++descriptor) close(static_cast<int>(descriptor));
}

void plainSignals() {
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &plain, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

}  // namespace

bool startSideProcess(pid_t* child, void (*work)(void*), void* argument) {
    if (threadsOfThisProcess() != 1) return false;
    const pid_t made = fork();
    if (made < 0) return false;
    if (made == 0) {
        closeInheritedFiles();
        plainSignals();
        setpriority(PRIO_PROCESS, 0, kChildNiceness);
        work(argument);
        // Nothing of the parent's is flushed or run again: no stdio buffers, no exit handlers.
        _exit(0);
    }
    *child = made;
    return true;
}

bool waitForSideProcess(pid_t child, int milliseconds) {
    constexpr timespec kStep{0, 1'000'000};
    for (int waited = 0;; ++waited) {
        const pid_t ended = waitpid(child, nullptr, WNOHANG);
        if (ended == child || (ended < 0 && errno != EINTR)) return true;
        if (waited >= milliseconds) return false;
        nanosleep(&kStep, nullptr);
    }
}

}  // namespace ppc
