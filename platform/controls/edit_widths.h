// The widths of a line's beginnings, kept across edits so that typing measures only what changed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <windows.h>

namespace ppc::controls {

// Text widths add up character by character (the layer's text has no kerning), so the width of
// each beginning of the line is kept, and an edit measures again only from where it changed.
class LineWidths {
public:
    // The text changed from `position` on (from 0 for a new font): what lies before it stays.
    void changedFrom(std::size_t position);

    // What GetTextExtentPoint32W answers for the first `count` units of `text` in `dc`'s font.
    int width(HDC dc, const std::u16string& text, std::size_t count);
    // The position between units whose width is nearest to `x`, the first of those as near.
    std::size_t nearest(HDC dc, const std::u16string& text, int x);
    // The last position whose width is at most `x` (0 when none), and the first whose width is at
    // least `x` (the end when none): the ends of what a band of pixels shows, for drawing only that.
    std::size_t lastUpTo(HDC dc, const std::u16string& text, int x);
    std::size_t firstFrom(HDC dc, const std::u16string& text, int x);

private:
    void measure(HDC dc, const std::u16string& text, std::size_t count);

    std::vector<int> widths_{0};  // widths_[i]: the width of the first i units
};

}  // namespace ppc::controls
