// Measuring a line once: each beginning's width from the one before and the character that follows.
#include "controls/edit_widths.h"

#include <algorithm>
#include <cstdlib>

#include "core/utf.h"

namespace ppc::controls {

void LineWidths::changedFrom(std::size_t position) {
    if (position + 1 < widths_.size()) widths_.resize(position + 1);
}

// A surrogate pair is one character: the width after it is measured from before its first half.
void LineWidths::measure(HDC dc, const std::u16string& text, std::size_t count) {
    if (widths_.size() > text.size() + 1) widths_.resize(text.size() + 1);
    count = std::min(count, text.size());
    for (std::size_t end = widths_.size(); end <= count; ++end) {
        const bool pairEnds = end >= 2 && isSurrogatePairAt(text, end - 2);
        const std::size_t start = pairEnds ? end - 2 : end - 1;
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str() + start, static_cast<int>(end - start), &size);
        widths_.push_back(widths_[start] + size.cx);
    }
}

int LineWidths::width(HDC dc, const std::u16string& text, std::size_t count) {
    measure(dc, text, count);
    return widths_[std::min(count, widths_.size() - 1)];
}

std::size_t LineWidths::nearest(HDC dc, const std::u16string& text, int x) {
    measure(dc, text, text.size());
    std::size_t best = 0;
    for (std::size_t i = 1; i < widths_.size(); ++i) {
        if (std::abs(widths_[i] - x) < std::abs(widths_[best] - x)) best = i;
    }
    return best;
}

std::size_t LineWidths::lastUpTo(HDC dc, const std::u16string& text, int x) {
    measure(dc, text, text.size());
    const auto after = std::upper_bound(widths_.begin(), widths_.end(), x);
    return after == widths_.begin() ? 0 : static_cast<std::size_t>(after - widths_.begin()) - 1;
}

std::size_t LineWidths::firstFrom(HDC dc, const std::u16string& text, int x) {
    measure(dc, text, text.size());
    const auto found = std::lower_bound(widths_.begin(), widths_.end(), x);
    return found == widths_.end() ? widths_.size() - 1 : static_cast<std::size_t>(found - widths_.begin());
}

}  // namespace ppc::controls
