// Requests for faces to font files: fontconfig's answers, found once a process and remembered from
// one run to the next so that a start need not wait for fontconfig.
#pragma once

#include <pthread.h>

#include <map>
#include <optional>
#include <string>

#include "gdi/remembered_fonts.h"

namespace ppc::gdi {

// Where the answers come from: fontconfig, or a test's stand-in.
struct FontSource {
    void (*prepare)();  // loads the configuration, on the side thread; may be null
    bool (*lookUp)(const FontRequest& request, FontFile* file);
};

// fontconfig itself.
FontSource fontconfigSource();

// A remembered answer whose file is as it was is used at once. fontconfig is asked again on a side
// thread at every start, for each remembered request, and what changed is written for next time;
// a request with nothing usable remembered waits for that thread, then for fontconfig itself.
class FontMatcher {
public:
    explicit FontMatcher(FontSource source) : source_(source) {}
    // Waits for the side thread; work it could not be given is not done at the end.
    ~FontMatcher() {
        if (running_) pthread_join(thread_, nullptr);
    }
    FontMatcher(const FontMatcher&) = delete;
    FontMatcher& operator=(const FontMatcher&) = delete;

    // Reads what `cacheFolder` remembers (nothing when it is empty) and starts the side thread;
    // once, later calls do nothing.
    void start(const std::string& cacheFolder);
    // The face for a request, found once and then the same for the life of the matcher.
    bool match(const FontRequest& request, FontFile* file);
    // Waits for the side thread's work (done here when no thread could be made).
    void finish();

private:
    std::optional<FontFile> answer(const FontRequest& request);
    static void* askAgain(void* matcher);

    FontSource source_;
    RememberedFonts remembered_;  // as the start found it
    RememberedFonts checked_;     // the side thread's until finish(), then with every answer since
    std::map<FontRequest, std::optional<FontFile>> known_;
    bool started_ = false;
    bool pending_ = false;  // the side thread's work is still to be done or waited for
    bool running_ = false;
    pthread_t thread_{};
};

}  // namespace ppc::gdi
