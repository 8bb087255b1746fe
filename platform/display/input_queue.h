// The input a window backend has translated from its events, waiting for the screen to take it.
#pragma once

#include <deque>

#include "display.h"

namespace ppc::display {

// A close request, as the screen takes one.
inline InputEvent closeEvent() {
    return InputEvent{};
}

class InputQueue {
public:
    // Of consecutive stylus moves only the latest is kept: it is the only one that matters.
    void push(const InputEvent& input);
    // A close request from a signal first, else the oldest input; false when neither waits.
    bool take(InputEvent* input);
    bool empty() const { return events_.empty(); }

private:
    std::deque<InputEvent> events_;
};

}  // namespace ppc::display
