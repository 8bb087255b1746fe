// The window backends' queue of translated input, shared by the X11 and the SDL window.
#include "input_queue.h"

#include "close_signals.h"

namespace ppc::display {

void InputQueue::push(const InputEvent& input) {
    if (input.type == InputEvent::Type::StylusMove && !events_.empty() &&
        events_.back().type == InputEvent::Type::StylusMove) {
        events_.back() = input;
        return;
    }
    events_.push_back(input);
}

bool InputQueue::take(InputEvent* input) {
    if (close_signals::takeRequest()) {
        *input = closeEvent();
        return true;
    }
    if (events_.empty()) return false;
    *input = events_.front();
    events_.pop_front();
    return true;
}

}  // namespace ppc::display
