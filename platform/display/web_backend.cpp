// The screen in a page: its canvas shows what is presented, and the page's input (the stylus, the
// keys, the device's buttons and the browser's close requests) comes in while the program waits.
#include <cstdint>
#include <vector>

#include "backend.h"
#include "input_queue.h"

// The page's side (web_page.js, which hands them to the page's screen, web_screen.js).
extern "C" {
// Draws `width` x `height` RGBA pixels at (left, top) of the canvas.
void vornik_page_show(const std::uint8_t* pixels, int left, int top, int width, int height);
// Fills the six words of the oldest input the page holds and answers 1, or answers 0.
int vornik_page_take_input(std::int32_t* record);
// Gives control back to the browser until the page has input (Asyncify unwinds the program here
// and winds it on when the page wakes it).
void vornik_page_wait();
}

namespace ppc::display {

namespace {

// One input as the page writes it: type, x, y, virtual key, modifiers, character.
enum PageInput : std::int32_t { StylusDown = 1, StylusMove, StylusUp, Key, Char, Close };
constexpr std::int32_t kShift = 1;
constexpr std::int32_t kCtrl = 2;
constexpr int kRecordWords = 6;

InputEvent eventOf(const std::int32_t (&record)[kRecordWords]) {
    InputEvent input;
    switch (record[0]) {
        case StylusDown: input.type = InputEvent::Type::StylusDown; break;
        case StylusMove: input.type = InputEvent::Type::StylusMove; break;
        case StylusUp: input.type = InputEvent::Type::StylusUp; break;
        case Key: input.type = InputEvent::Type::Key; break;
        case Char: input.type = InputEvent::Type::Char; break;
        default: input.type = InputEvent::Type::Close; break;
    }
    input.x = record[1];
    input.y = record[2];
    input.key = static_cast<unsigned>(record[3]);
    input.shift = (record[4] & kShift) != 0;
    input.ctrl = (record[4] & kCtrl) != 0;
    input.character = static_cast<char16_t>(record[5]);
    return input;
}

class WebBackend final : public Backend {
public:
    void show(const Surface& presented, const ScreenArea& changed) override {
        // Once the page is being closed the canvas keeps the last frame the player saw, until a
        // new start draws over it.
        if (closing_) return;
        const int width = changed.right - changed.left, height = changed.bottom - changed.top;
        if (width <= 0 || height <= 0) return;
        rgba_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        // The canvas's bytes are red, green, blue, opaque: a COLORREF's own order in a
        // little-endian word, with the top byte opaque.
        std::uint32_t* out = rgba_.data();
        for (int y = changed.top; y < changed.bottom; ++y) {
            const std::uint32_t* row = &presented.pixels[static_cast<std::size_t>(y) * kScreenWidth];
            for (int x = changed.left; x < changed.right; ++x) *out++ = 0xFF000000u | colorRefFromPixel(row[x]);
        }
        vornik_page_show(reinterpret_cast<const std::uint8_t*>(rgba_.data()), changed.left, changed.top, width, height);
    }

    // The canvas keeps what was shown, and a page takes no snapshot: the screen itself is enough.
    bool needsPresentedCopy() const override { return false; }

    InputEvent nextInput(const Surface&) override {
        for (;;) {
            // After a close request every wait answers another one, at once: the close runs to its
            // end within the page's own event, before the browser may end the page.
            if (closing_) return closeEvent();
            std::int32_t record[kRecordWords] = {};
            while (vornik_page_take_input(record)) queued_.push(eventOf(record));
            if (InputEvent input; queued_.take(&input)) {
                closing_ = input.type == InputEvent::Type::Close;
                return input;
            }
            vornik_page_wait();
        }
    }

private:
    std::vector<std::uint32_t> rgba_;
    InputQueue queued_;
    bool closing_ = false;
};

}  // namespace

// The page shows the site's own icons.
bool showsWindowIcons(const Options&) {
    return false;
}

// In a page the one window is the canvas.
std::unique_ptr<Backend> openWindowBackend(const Options&, std::string*) {
    return std::make_unique<WebBackend>();
}

std::unique_ptr<Backend> openHeadlessBackend(const Options&, std::string* error) {
    if (error) *error = "vornik: a page has no headless display";
    return nullptr;
}

bool bringToFront(std::string_view) {
    return false;
}

}  // namespace ppc::display
