// DrawTextW: mnemonic prefixes, line breaks and word wrapping, placement in a rectangle.
#include <algorithm>
#include <string_view>

#include "core/utf.h"
#include "gdi/text_run.h"

namespace ppc::gdi {

namespace {

// Counted in average character widths: a face averaging 6 pixels has a tab stop every 48.
constexpr int kTabStopInCharacters = 8;

// One flag in underlined for each character of text; the two must grow together, because emit()
// cuts the same range out of both.
struct MarkedText {
    std::u32string text;
    std::vector<bool> underlined;
};

// A laid-out line, where underlined and advances run parallel to text and width is the sum of the
// advances. Whatever adds or drops a character must update all four.
struct Line {
    std::u32string text;
    std::vector<bool> underlined;
    std::vector<int> advances;
    int width = 0;
};

// "&x" shows x underlined, "&&" shows one '&', and a final '&' shows nothing.
MarkedText withoutPrefixes(std::u32string_view raw, bool prefixes) {
    MarkedText marked;
    bool underlineNext = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (prefixes && raw[i] == U'&') {
            if (i + 1 < raw.size() && raw[i + 1] == U'&') {
                // Steps onto the second '&', which is then stored as an ordinary character: "a&&b"
                // becomes "a&b".
                ++i;
            } else {
                // Remembered for the next stored character, so "&File" becomes "File" with the F
                // underlined.
                underlineNext = true;
                continue;
            }
        }
        marked.text.push_back(raw[i]);
        marked.underlined.push_back(underlineNext);
        underlineNext = false;
    }
    return marked;
}

bool isLineBreak(char32_t character) {
    return character == U'\r' || character == U'\n';
}

// Splits the text at line breaks in lay(), which passes each stretch to wrap() or straight to
// emit(). Every line goes through emit(), where it is measured, trimmed or shortened as the format
// asks, and appended to lines_. An object serves one lay() call, which moves the lines out.
class LineLayout {
public:
    LineLayout(FontFace& face, UINT format, int maxWidth)
        : face_(face),
          format_(format),
          maxWidth_(maxWidth),
          tabWidth_(kTabStopInCharacters * std::max(1, faceMetrics(face).averageWidth)) {}

    std::vector<Line> lay(const MarkedText& marked) {
        const std::u32string& text = marked.text;
        const bool singleLine = (format_ & DT_SINGLELINE) != 0;
        std::size_t start = 0;
        for (;;) {
            std::size_t end = start;
            while (end < text.size() && (singleLine || !isLineBreak(text[end]))) ++end;
            // DT_SINGLELINE wins over DT_WORDBREAK, as it does over line breaks in the text.
            if (format_ & DT_WORDBREAK && !singleLine) wrap(marked, start, end);
            else emit(marked, start, end);
            // Tested after the line is emitted, so empty text still gives one empty line and "a\n"
            // gives two lines, the second empty.
            if (end >= text.size()) break;
            // A carriage return followed by a line feed counts as one break; either alone, or the
            // pair in reverse order, counts one break per character.
            start = end + (text[end] == U'\r' && end + 1 < text.size() && text[end + 1] == U'\n' ? 2 : 1);
        }
        return std::move(lines_);
    }

private:
    int advanceAt(char32_t character, int x) const {
        // Advances to the next stop: with stops every 48 pixels, a tab at x 50 is 46 wide and one
        // at 48 is a full 48. The average width is taken as at least 1, so the divisor is never
        // zero.
        if (character == U'\t' && (format_ & DT_EXPANDTABS)) return tabWidth_ - x % tabWidth_;
        return faceGlyph(face_, character).advance;
    }

    // Breaks at the last space that fits; a word wider than the line is broken where it overflows.
    void wrap(const MarkedText& marked, std::size_t start, std::size_t end) {
        const std::u32string& text = marked.text;
        for (;;) {
            int x = 0;
            std::size_t i = start;
            std::size_t lastSpace = std::u32string::npos;
            for (; i < end; ++i) {
                if (text[i] == U' ') lastSpace = i;
                const int advance = advanceAt(text[i], x);
                // Requiring i > start puts at least one character on each line, so the loop
                // advances even at width zero. Spaces may run past the edge because emit() trims
                // them. With 10-pixel characters and a width of 50, "abc defg" stops at 'e' and
                // breaks at the space before 'd'.
                if (x + advance > maxWidth_ && i > start && text[i] != U' ') break;
                x += advance;
            }
            if (i >= end) {
                emit(marked, start, end);
                return;
            }
            // A space at the very start is no place to break: the line before it would be empty.
            const bool atSpace = lastSpace != std::u32string::npos && lastSpace > start;
            std::size_t next = atSpace ? lastSpace + 1 : i;
            emit(marked, start, atSpace ? lastSpace : i);
            while (next < end && text[next] == U' ') ++next;
            // When only spaces remain, they do not get a line of their own.
            if (next >= end) return;
            start = next;
        }
    }

    void emit(const MarkedText& marked, std::size_t start, std::size_t end) {
        // Trims trailing spaces before measuring, so they affect neither the alignment nor the
        // ellipsis test.
        if (format_ & DT_WORDBREAK)
            while (end > start && marked.text[end - 1] == U' ') --end;
        Line line;
        line.text = marked.text.substr(start, end - start);
        line.underlined.assign(marked.underlined.begin() + static_cast<std::ptrdiff_t>(start),
                               marked.underlined.begin() + static_cast<std::ptrdiff_t>(end));
        for (const char32_t character : line.text) {
            // The running width is passed as the position, so tabs are measured from the start of
            // this line, as in wrap().
            line.advances.push_back(advanceAt(character, line.width));
            line.width += line.advances.back();
        }
        if (format_ & DT_END_ELLIPSIS && line.width > maxWidth_) shorten(line);
        lines_.push_back(std::move(line));
    }

    void shorten(Line& line) const {
        const int dot = faceGlyph(face_, U'.').advance;
        // Room for the dots is counted in: with a limit of 100 and dots 4 wide, characters go
        // until the width is at most 88. If the text runs out first, the three dots are added even
        // though they may not fit.
        while (!line.text.empty() && line.width + 3 * dot > maxWidth_) {
            line.width -= line.advances.back();
            line.text.pop_back();
            line.underlined.pop_back();
            line.advances.pop_back();
        }
        for (int i = 0; i < 3; ++i) {
            line.text.push_back(U'.');
            line.underlined.push_back(false);
            line.advances.push_back(dot);
            line.width += dot;
        }
    }

    FontFace& face_;
    UINT format_;
    int maxWidth_;
    int tabWidth_;
    std::vector<Line> lines_;
};

int rectWidth(const RECT& rect) {
    return withinReach(static_cast<long long>(rect.right) - rect.left);
}

int lineLeft(const RECT& rect, int width, UINT format) {
    // A line wider than the rectangle hangs over both sides: 140 in a rectangle from 0 to 100
    // starts at -20. DT_CENTER wins when DT_RIGHT is also given.
    if (format & DT_CENTER) return withinReach(rect.left + (static_cast<long long>(rectWidth(rect)) - width) / 2);
    if (format & DT_RIGHT) return withinReach(static_cast<long long>(rect.right) - width);
    return rect.left;
}

}  // namespace

}  // namespace ppc::gdi

using namespace ppc;
using namespace ppc::gdi;

int WINAPI DrawTextW(HDC dc, LPCWSTR string, int count, LPRECT rect, UINT format) {
    DeviceContextObject* context = findDC(dc);
    if (!context) return 0;
    if (!string || !rect || count < -1) return failWith(ERROR_INVALID_PARAMETER, 0);
    FontFace* face = nullptr;
    const FontObject* font = fontOf(*context, &face);
    if (!font) return 0;

    // A count of -1 means the string ends at its terminator; any other count is taken as the
    // length.
    const std::size_t length = count == -1 ? length16(string) : static_cast<std::size_t>(count);
    const MarkedText marked = withoutPrefixes(codePoints(string, length), (format & DT_NOPREFIX) == 0);
    const std::vector<Line> lines = LineLayout(*face, format, rectWidth(*rect)).lay(marked);
    const int height = lineHeight(*face);
    const int total = height * static_cast<int>(lines.size());

    // Measures without drawing. The width passed in has already served as the wrapping limit; only
    // the right and bottom edges are replaced.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& line : lines) widest = std::max(widest, line.width);
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }

    // Vertical placement applies to a single line only, as documented.
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    int top = rect->top;
    if (singleLine && (format & DT_VCENTER)) top = (rect->top + rect->bottom - total) / 2;
    if (singleLine && (format & DT_BOTTOM)) top = rect->bottom - total;

    Canvas canvas(*context);
    // The narrower clip belongs to this canvas alone and ends with the call.
    if (!(format & DT_NOCLIP)) canvas.narrow(canvas.toSurface(*rect));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        TextRun run;
        run.text = line.text;
        // The run points into lines, which therefore has to stay unchanged until drawRun()
        // returns.
        run.advances = &line.advances;
        run.underlined = &line.underlined;
        run.fillBackground = context->backgroundMode == OPAQUE;
        const int y = top + height * static_cast<int>(i);
        drawRun(canvas, *context, *font, *face, canvas.toSurface(lineLeft(*rect, line.width, format), y), run);
    }
    // With vertical placement the result is the distance from the rectangle's top to the text's
    // bottom: 22 - 10 + 16 = 28 in the example above.
    return singleLine && (format & (DT_VCENTER | DT_BOTTOM)) ? top - rect->top + total : total;
}
