// The pegs' marks: pixel digits drawn by hand, stamped without smoothing.
#include <string_view>

#include "art.h"

namespace art {

namespace {

constexpr int kGlyphWidth = 3;
constexpr int kGlyphHeight = 5;

// Digits 1 to 9, '#' for ink, in the shapes of a small digital display.
constexpr std::string_view kGlyphs[9][kGlyphHeight] = {
    {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"}, {"###", "..#", ".##", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"}, {"###", "#..", "###", "#.#", "###"},
    {"###", "..#", "..#", ".#.", ".#."}, {"###", "#.#", "###", "#.#", "###"}, {"###", "#.#", "###", "..#", "###"},
};

}  // namespace

void stampMark(Image& image, int number, Colour ink, int left, int top) {
    if (number < 1 || number > 9) return;
    for (int row = 0; row < kGlyphHeight; ++row) {
        for (int column = 0; column < kGlyphWidth; ++column) {
            if (kGlyphs[number - 1][row][static_cast<std::size_t>(column)] == '#')
                image.at(left + column, top + row) = {ink, 1.0};
        }
    }
}

}  // namespace art
