// A page has no signals: the browser's close requests come through the page's input instead.
#include "close_signals.h"

namespace ppc::display::close_signals {

bool install(std::string*) {
    return true;
}

void uninstall() {}

bool takeRequest() {
    return false;
}

bool waitFor(int, int) {
    return false;
}

bool startWatcher(std::function<void()>, std::string* error) {
    if (error) *error = "vornik: a page has no close signals to watch";
    return false;
}

void stopWatcher() {}

}  // namespace ppc::display::close_signals
