// The input panel's keys: five rows filling the panel, AZERTY on the French device, QWERTY on the English one.
#include <string_view>

#include "core/runtime.h"
#include "shell/input_panel.h"

namespace ppc::shell {

namespace {

// Twelve keys fill a row, five rows the panel.
constexpr int kKeyWidth = 20;
constexpr int kRowHeight = 16;
static_assert(12 * kKeyWidth == display::kScreenWidth && 5 * kRowHeight == display::kInputPanelHeight,
              "the keys fill the panel");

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

// The letters and signs of the rows below the digits: the top row's twelve keys, the middle's ten
// before Enter, the bottom's ten after Shift, then three on each side of the space bar.
struct LayoutRows {
    std::u16string_view top, middle, bottom, beforeSpace, afterSpace;
};

// The device's own keyboard, French, and the English device's.
constexpr LayoutRows kAzerty{u"azertyuiopéè", u"qsdfghjklm", u"wxcvbn,.-'", u"àçù", u"?!:"};
constexpr LayoutRows kQwerty{u"qwertyuiop-'", u"asdfghjkl;", u"zxcvbnm,./", u"@#&", u"?!:"};

constexpr bool fillsThePanel(const LayoutRows& rows) {
    return rows.top.size() == 12 && rows.middle.size() == 10 && rows.bottom.size() == 10 &&
           rows.beforeSpace.size() == 3 && rows.afterSpace.size() == 3;
}
static_assert(fillsThePanel(kAzerty) && fillsThePanel(kQwerty), "every row is twelve keys wide");

std::vector<PanelKey> makeKeys(const LayoutRows& rows) {
    std::vector<PanelKey> keys;
    RowBuilder digits{keys, 0};
    digits.characters(u"1234567890");
    digits.add(PanelKey::Kind::Backspace, 0, 2 * kKeyWidth);
    RowBuilder top{keys, kRowHeight};
    top.characters(rows.top);
    RowBuilder middle{keys, 2 * kRowHeight};
    middle.characters(rows.middle);
    middle.add(PanelKey::Kind::Enter, 0, 2 * kKeyWidth);
    RowBuilder bottom{keys, 3 * kRowHeight};
    bottom.add(PanelKey::Kind::Shift, 0, 2 * kKeyWidth);
    bottom.characters(rows.bottom);
    RowBuilder space{keys, 4 * kRowHeight};
    space.characters(rows.beforeSpace);
    space.add(PanelKey::Kind::Character, u' ', 6 * kKeyWidth);
    space.characters(rows.afterSpace);
    return keys;
}

}  // namespace

const std::vector<PanelKey>& panelKeys() {
    static const std::vector<PanelKey> azerty = makeKeys(kAzerty);
    static const std::vector<PanelKey> qwerty = makeKeys(kQwerty);
    return runtime().uiLanguage == UiLanguage::English ? qwerty : azerty;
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
