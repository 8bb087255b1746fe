// The edit control's text and selection, kept apart from its window so that each rule reads plainly.
#include "controls/edit_text.h"

#include <algorithm>

namespace ppc::controls {

void EditText::setText(std::u16string_view text) {
    text_.assign(text);
    anchor_ = caret_ = 0;
}

void EditText::select(long start, long end) {
    const std::size_t size = text_.size();
    const std::size_t to = end < 0 ? size : std::min<std::size_t>(static_cast<std::size_t>(end), size);
    if (start == -1) {
        anchor_ = caret_;
        return;
    }
    anchor_ = start < 0 ? size : std::min<std::size_t>(static_cast<std::size_t>(start), size);
    caret_ = to;
}

bool EditText::replaceSelection(std::u16string_view inserted) {
    const std::size_t start = selectionStart();
    const std::size_t removed = selectionEnd() - start;
    const std::size_t kept = text_.size() - removed;
    const std::size_t room = limit_ > kept ? limit_ - kept : 0;
    inserted = inserted.substr(0, std::min(room, inserted.size()));
    if (removed == 0 && inserted.empty()) return false;
    text_.replace(start, removed, inserted);
    anchor_ = caret_ = start + inserted.size();
    return true;
}

bool EditText::eraseBackward() {
    if (!hasSelection()) {
        if (caret_ == 0) return false;
        anchor_ = caret_ - 1;
    }
    return replaceSelection({});
}

bool EditText::eraseForward() {
    if (!hasSelection()) {
        if (caret_ == text_.size()) return false;
        anchor_ = caret_ + 1;
    }
    return replaceSelection({});
}

void EditText::moveCaret(std::size_t to, bool extend) {
    caret_ = std::min(to, text_.size());
    if (!extend) anchor_ = caret_;
}

// Without shift, an arrow first collapses a selection to the side it points to.
void EditText::left(bool extend) {
    if (!extend && hasSelection()) {
        moveCaret(selectionStart(), false);
        return;
    }
    moveCaret(caret_ == 0 ? 0 : caret_ - 1, extend);
}

void EditText::right(bool extend) {
    if (!extend && hasSelection()) {
        moveCaret(selectionEnd(), false);
        return;
    }
    moveCaret(caret_ + 1, extend);
}

}  // namespace ppc::controls
