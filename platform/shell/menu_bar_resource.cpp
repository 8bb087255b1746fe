// The SHMENUBAR reader: a walk over 16-bit words that checks every size before it reads.
#include "shell/menu_bar_resource.h"

namespace ppc::shell {

namespace {

constexpr std::size_t kHeaderWords = 2;
constexpr std::size_t kButtonWords = 7;

class WordReader {
public:
    explicit WordReader(std::span<const unsigned char> bytes) : bytes_(bytes) {}
    std::size_t wordsLeft() const { return (bytes_.size() - offset_) / 2; }
    bool atEnd() const { return offset_ == bytes_.size(); }
    // Only called when a word is left.
    std::uint16_t next() {
        const auto low = static_cast<std::uint16_t>(bytes_[offset_]);
        const auto high = static_cast<std::uint16_t>(bytes_[offset_ + 1]);
        offset_ += 2;
        return static_cast<std::uint16_t>(low | (high << 8));
    }

private:
    std::span<const unsigned char> bytes_;
    std::size_t offset_ = 0;
};

bool fitsByte(std::uint16_t word) {
    return word <= 0xFF;
}

}  // namespace

bool readMenuBarDescription(std::span<const unsigned char> bytes, MenuBarDescription* description) {
    WordReader reader(bytes);
    if (bytes.size() % 2 != 0 || reader.wordsLeft() < kHeaderWords) return false;
    MenuBarDescription read;
    read.menuId = reader.next();
    const std::size_t count = reader.next();
    if (reader.wordsLeft() != count * kButtonWords) return false;
    for (std::size_t i = 0; i < count; ++i) {
        MenuBarButtonDescription button;
        button.image = static_cast<std::int16_t>(reader.next());
        button.command = reader.next();
        const std::uint16_t state = reader.next();
        const std::uint16_t style = reader.next();
        if (!fitsByte(state) || !fitsByte(style)) return false;
        button.state = static_cast<std::uint8_t>(state);
        button.style = static_cast<std::uint8_t>(style);
        button.captionId = reader.next();
        reader.next();  // reserved
        button.popupIndex = reader.next();
        read.buttons.push_back(button);
    }
    if (!reader.atEnd()) return false;
    *description = std::move(read);
    return true;
}

}  // namespace ppc::shell
