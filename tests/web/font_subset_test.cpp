// The site's font, cut to what the program can show, holds every character of every text the
// program's resources and the layer hold, in every language: read from the compiled resources and
// the layer's own calls, not from the sources the cut was listed from.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "resources/embedded.h"
#include "resources/res_format.h"
#include "shell/input_panel.h"
#include "support/ui_language_for.h"
#include "user/dialog_template.h"
#include "user/menu_resource.h"

namespace {

constexpr std::uint16_t kMenuType = 4;
constexpr std::uint16_t kDialogType = 5;
constexpr std::uint16_t kStringType = 6;

void addText(std::u16string_view text, std::set<char32_t>* characters) {
    for (const char16_t unit : text) {
        // Line breaks and tabs are laid out, not drawn; the texts are of the Basic Multilingual Plane.
        if (unit >= 0x20) characters->insert(unit);
    }
}

void addMenu(const std::vector<ppc::user::MenuTemplateItem>& items, std::set<char32_t>* characters) {
    for (const auto& item : items) {
        addText(item.text, characters);
        addMenu(item.children, characters);
    }
}

// Each block of a string table: sixteen counted strings.
void addStrings(std::span<const unsigned char> block, std::set<char32_t>* characters) {
    std::size_t at = 0;
    while (at + 2 <= block.size()) {
        const std::size_t length = block[at] | (block[at + 1] << 8);
        at += 2;
        std::u16string text;
        for (std::size_t i = 0; i < length && at + 2 <= block.size(); ++i, at += 2)
            text.push_back(static_cast<char16_t>(block[at] | (block[at + 1] << 8)));
        addText(text, characters);
    }
}

std::set<char32_t> resourceCharacters() {
    std::size_t size = 0;
    const unsigned char* image = vornik_embedded_resources(&size);
    std::vector<ppc::resources::ResourceEntry> entries;
    EXPECT_TRUE(ppc::resources::parseResImage({image, size}, &entries));
    std::set<char32_t> characters;
    for (const auto& entry : entries) {
        if (!entry.type.isOrdinal) continue;
        if (entry.type.ordinal == kStringType) addStrings(entry.data, &characters);
        if (entry.type.ordinal == kMenuType) {
            std::vector<ppc::user::MenuTemplateItem> items;
            EXPECT_TRUE(ppc::user::parseMenuTemplate(entry.data, &items));
            addMenu(items, &characters);
        }
        if (entry.type.ordinal == kDialogType) {
            ppc::user::DialogTemplate dialog;
            EXPECT_TRUE(ppc::user::readDialogTemplate(entry.data, &dialog));
            addText(dialog.title.text, &characters);
            for (const auto& item : dialog.items) addText(item.title.text, &characters);
        }
    }
    return characters;
}

// The system's texts and the soft keyboard's keys, in the language of the moment.
void addLayerTexts(std::set<char32_t>* characters) {
    for (DWORD code = 0; code < 16000; ++code) {
        WCHAR text[1024];
        const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                            0, text, 1024, nullptr);
        addText(std::u16string_view(text, length), characters);
    }
    for (const auto& key : ppc::shell::panelKeys()) {
        if (key.kind != ppc::shell::PanelKey::Kind::Character) continue;
        addText(std::u16string(1, key.character), characters);
        addText(std::u16string(1, ppc::shell::shiftedCharacter(key.character)), characters);
    }
}

TEST(SiteFont, HoldsEveryCharacterOfTheResourcesAndTheLayersTexts) {
    if (!std::filesystem::exists(WEB_FONT))
        GTEST_SKIP() << "no site font at " WEB_FONT ": scripts/web --build makes it";
    std::set<char32_t> characters = resourceCharacters();
    for (const auto language : {ppc::UiLanguage::French, ppc::UiLanguage::English}) {
        testing_support::UiLanguageFor chosen(language);
        addLayerTexts(&characters);
    }
    // What a player types in a field: Latin-1, as the window's keyboard gives it.
    for (char32_t c = 0x20; c <= 0xFF; ++c) {
        if (c < 0x7F || c >= 0xA0) characters.insert(c);
    }
    ASSERT_GT(characters.size(), 190u);
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, WEB_FONT, 0, &face), 0);
    std::string missing;
    for (const char32_t character : characters) {
        if (FT_Get_Char_Index(face, character) == 0) missing += " U+" + std::to_string(character);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    EXPECT_EQ(missing, "") << "characters the program can show that the site's font lacks (decimal code points)";
}

}  // namespace
