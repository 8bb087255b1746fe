// The input panel's keys: a French (AZERTY) keyboard of five rows in 240 x 80 pixels.
#include <string_view>

#include "shell/input_panel.h"

namespace ppc::shell {

namespace {

constexpr int kKeyWidth = 20;
constexpr int kRowHeight = 16;

struct RowBuilder {
    std::vector<PanelKey>& keys;
    int top;
    int x = 0;

    void add(PanelKey::Kind kind, char16_t character, int width) {
        keys.push_back(PanelKey{kind, character, RECT{x, top, x + width, top + kRowHeight}});
        x += width;
    }
    void characters(std::u16string_view text) {
        for (char16_t c : text) add(PanelKey::Kind::Character, c, kKeyWidth);
    }
};

std::vector<PanelKey> makeKeys() {
    std::vector<PanelKey> keys;
    RowBuilder digits{keys, 0};
    digits.characters(u"1234567890");
    digits.add(PanelKey::Kind::Backspace, 0, 2 * kKeyWidth);
    RowBuilder top{keys, kRowHeight};
    top.characters(u"azertyuiopéè");
    RowBuilder middle{keys, 2 * kRowHeight};
    middle.characters(u"qsdfghjklm");
    middle.add(PanelKey::Kind::Enter, 0, 2 * kKeyWidth);
    RowBuilder bottom{keys, 3 * kRowHeight};
    bottom.add(PanelKey::Kind::Shift, 0, 2 * kKeyWidth);
    bottom.characters(u"wxcvbn,.-'");
    RowBuilder space{keys, 4 * kRowHeight};
    space.characters(u"àçù");
    space.add(PanelKey::Kind::Character, u' ', 6 * kKeyWidth);
    space.characters(u"?!:");
    return keys;
}

}  // namespace

const std::vector<PanelKey>& panelKeys() {
    static const std::vector<PanelKey> keys = makeKeys();
    return keys;
}

const PanelKey* panelKeyAt(POINT clientPoint) {
    for (const PanelKey& key : panelKeys()) {
        if (PtInRect(&key.rect, clientPoint)) return &key;
    }
    return nullptr;
}

char16_t shiftedCharacter(char16_t character) {
    const bool ascii = character >= u'a' && character <= u'z';
    // The accented small letters of Latin-1 sit 0x20 above their capitals, as in ASCII.
    const bool latin = character >= 0xE0 && character <= 0xFE && character != 0xF7;
    return ascii || latin ? static_cast<char16_t>(character - 0x20) : character;
}

}  // namespace ppc::shell
