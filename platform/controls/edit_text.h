// The text of a one-line edit control and its selection: what typing, the keys and EM_* messages do.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ppc::controls {

// Positions are between characters, 0 to size(). The selection runs from the anchor to the caret,
// in either direction; it is empty when they meet.
class EditText {
public:
    static constexpr std::size_t kDefaultLimit = 30000;  // the platform's, before EM_LIMITTEXT
    static constexpr std::size_t kLargestLimit = 0x7FFFFFFE;

    const std::u16string& text() const { return text_; }
    std::size_t caret() const { return caret_; }
    std::size_t anchor() const { return anchor_; }
    std::size_t selectionStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
    std::size_t selectionEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
    bool hasSelection() const { return anchor_ != caret_; }

    std::size_t limit() const { return limit_; }
    // 0 sets the largest limit. Text already there stays, even when longer.
    void setLimit(std::size_t limit) { limit_ = limit == 0 ? kLargestLimit : limit; }

    // The whole text replaced (WM_SETTEXT, which no limit applies to); caret at the start.
    void setText(std::u16string_view text);

    // EM_SETSEL: a start of -1 removes the selection; an end below 0 is the end of the text; both
    // are kept within the text. The caret goes to `end`.
    void select(long start, long end);

    // Typing and EM_REPLACESEL: the selection replaced by `inserted`, cut to what the limit leaves
    // room for; the caret after it. False when nothing changed.
    bool replaceSelection(std::u16string_view inserted);

    // Backspace and Delete: the selection, else the character before (after) the caret.
    bool eraseBackward();
    bool eraseForward();

    // The caret moved, carrying the anchor along unless `extend` keeps the selection growing.
    void moveCaret(std::size_t to, bool extend);
    void left(bool extend);
    void right(bool extend);

private:
    std::u16string text_;
    std::size_t anchor_ = 0;
    std::size_t caret_ = 0;
    std::size_t limit_ = kDefaultLimit;
};

}  // namespace ppc::controls
