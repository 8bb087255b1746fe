// Requests for faces to font files: fontconfig's answers, found once a process and remembered from
// one run to the next so that a start need not load fontconfig at all.
#pragma once

#include <pthread.h>
#include <sys/types.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "gdi/remembered_fonts.h"

namespace ppc::gdi {

// Where the answers come from: fontconfig, or a test's stand-in.
struct FontSource {
    bool (*prepare)();  // loads the library and its configuration; false when it cannot; may be null
    bool (*lookUp)(const FontRequest& request, FontFile* file);
    void (*release)();  // frees what prepare loaded; may be null
};

// fontconfig itself, loaded with dlopen by its prepare.
FontSource fontconfigSource();

// A start whose remembered answers all name files as they were uses them and never prepares the
// source. Otherwise the source is prepared on a side thread while the display opens, and asked
// again for every remembered request; a request with nothing usable remembered waits for that
// thread, then asks the source itself. After the first frame, recheck() asks again what this run
// has not: in a child process when the source was never prepared here (its memory is then never
// the program's), in this process otherwise, then releases the source. What changed is written for
// the next start.
class FontMatcher {
public:
    explicit FontMatcher(FontSource source) : source_(source) {}
    // Waits for the side thread, and for a while for the child.
    ~FontMatcher();
    FontMatcher(const FontMatcher&) = delete;
    FontMatcher& operator=(const FontMatcher&) = delete;

    // Reads what `cacheFolder` remembers (nothing when it is empty) and, unless all of it can be
    // trusted, starts the side thread; once, later calls do nothing.
    void start(const std::string& cacheFolder);
    // The face for a request, found once and then the same for the life of the matcher.
    bool match(const FontRequest& request, FontFile* file);
    // Once, after the first frame: what this run did not ask the source, asked now.
    void recheck();
    // Waits for the side thread's work (done here when no thread could be made), then for the
    // child's, at most `milliseconds`.
    void finish(int milliseconds = kChildWait);

    // Whether the source is prepared in this process now.
    bool prepared() const { return prepared_; }

    // How long finish() waits by default for a child still checking: long enough for fontconfig,
    // short enough that a hung font folder cannot hold the program's exit.
    static constexpr int kChildWait = 5000;

private:
    std::optional<FontFile> answer(const FontRequest& request);
    bool prepareHere();
    void joinSideThread();
    // Asks the source for each remembered request not yet asked; writes what changed.
    void askRemembered();
    static void* askOnSideThread(void* matcher);
    static void askInChild(void* matcher);

    FontSource source_;
    RememberedFonts remembered_;   // as the start found it
    RememberedFonts checked_;      // the side thread's until it is joined, then with every answer since
    std::set<FontRequest> asked_;  // what the source answered in this process
    std::map<FontRequest, std::optional<FontFile>> known_;
    bool started_ = false;
    bool rechecked_ = false;
    bool pending_ = false;  // the side thread's work is still to be done or waited for
    bool running_ = false;
    bool prepared_ = false;
    pthread_t thread_{};
    pid_t child_ = 0;
};

}  // namespace ppc::gdi
