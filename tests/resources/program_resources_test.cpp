// The program's own resources, compiled from vornik.rc, against the numbers the game is built on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <span>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include <windows.h>

#include "gdi/layer_gdi.h"
#include "resource.h"
#include "resources/module.h"
#include "resources/modules.h"
#include "support/le_bytes.h"
#include "support/ui_language_for.h"

namespace {

using testing_support::UiLanguageFor;

std::span<const unsigned char> programResource(LPCWSTR name, LPCWSTR type) {
    HMODULE module = ppc::resources::mainModule();
    HRSRC resource = FindResourceW(module, name, type);
    EXPECT_NE(resource, nullptr);
    if (!resource) return {};
    return {static_cast<const unsigned char*>(LockResource(LoadResource(module, resource))),
            SizeofResource(module, resource)};
}

// Expected bytes: numbers are 16-bit words, texts zero-terminated UTF-16.
std::vector<unsigned char> words(std::initializer_list<std::variant<unsigned, std::u16string>> parts) {
    std::vector<unsigned char> out;
    for (const auto& part : parts) {
        if (const auto* number = std::get_if<unsigned>(&part)) {
            testing_support::putWord(out, *number);
        } else {
            testing_support::putUnits(out, std::get<std::u16string>(part));
            testing_support::putWord(out, 0);
        }
    }
    return out;
}

// A dialog template read field by field, ordinals written "#n".
struct Box {
    int x = 0, y = 0, cx = 0, cy = 0;
    bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << box.x << "," << box.y << " " << box.cx << "x" << box.cy;
}

struct Item {
    DWORD style, exStyle;
    Box box;
    WORD id;
    std::u16string windowClass, title;
};

struct Dialog {
    DWORD style = 0, exStyle = 0;
    Box box;
    std::u16string menu, windowClass, title;
    int points = 0;
    std::u16string font;
    std::vector<Item> items;
};

class TemplateReader {
public:
    explicit TemplateReader(std::span<const unsigned char> bytes) : bytes_(bytes) {}
    WORD word() {
        if (position_ + 2 > bytes_.size()) {
            overrun = true;
            return 0;
        }
        const WORD value = static_cast<WORD>(bytes_[position_] | (bytes_[position_ + 1] << 8));
        position_ += 2;
        return value;
    }
    DWORD dword() {
        const DWORD low = word();
        return low | (static_cast<DWORD>(word()) << 16);
    }
    Box box() {
        Box box;
        for (int* field : {&box.x, &box.y, &box.cx, &box.cy}) *field = static_cast<short>(word());
        return box;
    }
    std::u16string text() {
        WORD unit = word();
        if (unit == 0xFFFF) return u"#" + toText(word());
        std::u16string value;
        for (; unit != 0 && !overrun; unit = word()) value.push_back(static_cast<char16_t>(unit));
        return value;
    }
    void alignToDword() { position_ = (position_ + 3) & ~std::size_t{3}; }
    std::size_t position() const { return position_; }
    bool overrun = false;

private:
    static std::u16string toText(unsigned number) {
        std::u16string digits;
        do {
            digits.insert(digits.begin(), static_cast<char16_t>(u'0' + number % 10));
            number /= 10;
        } while (number != 0);
        return digits;
    }
    std::span<const unsigned char> bytes_;
    std::size_t position_ = 0;
};

Dialog readDialog(std::span<const unsigned char> bytes) {
    TemplateReader in(bytes);
    Dialog dialog;
    dialog.style = in.dword();
    dialog.exStyle = in.dword();
    const int count = in.word();
    dialog.box = in.box();
    dialog.menu = in.text();
    dialog.windowClass = in.text();
    dialog.title = in.text();
    if (dialog.style & DS_SETFONT) {
        dialog.points = in.word();
        dialog.font = in.text();
    }
    for (int i = 0; i < count; ++i) {
        in.alignToDword();
        Item item{};
        item.style = in.dword();
        item.exStyle = in.dword();
        item.box = in.box();
        item.id = in.word();
        item.windowClass = in.text();
        item.title = in.text();
        EXPECT_EQ(in.word(), 0) << "no creation data";
        dialog.items.push_back(item);
    }
    EXPECT_FALSE(in.overrun);
    EXPECT_GE(in.position() + 3, bytes.size()) << "nothing after the last control";
    return dialog;
}

void expectItems(const Dialog& dialog, const std::vector<Item>& expected) {
    ASSERT_EQ(dialog.items.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Item& got = dialog.items[i];
        const Item& want = expected[i];
        EXPECT_EQ(got.style, want.style) << "control " << i + 1;
        EXPECT_EQ(got.exStyle, want.exStyle) << "control " << i + 1;
        EXPECT_EQ(got.box, want.box) << "control " << i + 1;
        EXPECT_EQ(got.id, want.id) << "control " << i + 1;
        EXPECT_EQ(got.windowClass, want.windowClass) << "control " << i + 1;
        if (!want.title.empty() || got.windowClass != u"#130") {
            EXPECT_EQ(got.title, want.title) << "control " << i + 1;
        }
    }
}

// Both dialogs have no menu, no class and no title in their template: the program sets the title.
void expectHeader(const Dialog& dialog, DWORD style, DWORD exStyle, Box box, const std::u16string& font) {
    EXPECT_EQ(dialog.style, style);
    EXPECT_EQ(dialog.exStyle, exStyle);
    EXPECT_EQ(dialog.box, box);
    EXPECT_EQ(dialog.menu, u"");
    EXPECT_EQ(dialog.windowClass, u"");
    EXPECT_EQ(dialog.title, u"");
    EXPECT_EQ(dialog.points, 8);
    EXPECT_EQ(dialog.font, font);
}

constexpr WORD kNoId = 0xFFFF;  // IDC_STATIC as the template's 16-bit identifier

// The Options dialog's geometry and styles, which every language keeps, with its three labels.
void expectOptionsTemplate(const std::u16string& colours, const std::u16string& holes,
                           const std::u16string& noDuplicates) {
    const Dialog dialog = readDialog(programResource(MAKEINTRESOURCEW(IDD_OPTIONS), RT_DIALOG));
    expectHeader(dialog, 0x80000040, 0x80000008, {0, 0, 132, 74}, u"MS Sans Serif");
    expectItems(dialog, {
                            {0x50020000, 0, {7, 8, 32, 8}, kNoId, u"#130", colours},
                            {0x50810080, 0, {43, 7, 28, 14}, 1000, u"#129", u""},
                            {0x50000036, 0, {71, 7, 11, 14}, 1004, u"msctls_updown32", u""},
                            {0x50020000, 0, {13, 30, 23, 8}, kNoId, u"#130", holes},
                            {0x50810080, 0, {43, 28, 28, 14}, 1001, u"#129", u""},
                            {0x50000036, 0, {73, 29, 11, 14}, 1005, u"msctls_updown32", u""},
                            {0x50010003, 0, {7, 48, 64, 10}, 1002, u"#128", noDuplicates},
                        });
}

// The About box's geometry and styles with its credits, two lines of text, which it answers.
std::u16string expectAboutTemplate() {
    const Dialog dialog = readDialog(programResource(MAKEINTRESOURCEW(IDD_ABOUT), RT_DIALOG));
    expectHeader(dialog, 0x80000840, 0x00000080, {0, 0, 127, 86}, u"Tahoma");
    expectItems(dialog, {
                            {0x50000003, 0, {7, 7, 20, 20}, kNoId, u"#130", u"#128"},
                            {0x50020082, 0, {32, 13, 88, 8}, kNoId, u"#130", u"Vornik Version 1.1"},
                            {0x50020001, 0, {7, 34, 113, 31}, 1044, u"#130", u""},
                        });
    if (dialog.items.size() != 3u) return u"";
    const std::u16string& credits = dialog.items[2].title;
    const auto newline = credits.find(u'\n');
    EXPECT_NE(newline, std::u16string::npos);
    EXPECT_GT(newline, 0u);
    EXPECT_LT(newline + 1, credits.size());
    EXPECT_EQ(credits.find(u'\n', newline + 1), std::u16string::npos);
    return credits;
}

// The "Menu" popup with its items' texts, the new game, options, about and quit, in that order.
std::vector<unsigned char> menuWords(const std::u16string& popup, const std::u16string& newGame,
                                     const std::u16string& options, const std::u16string& about,
                                     const std::u16string& quit) {
    return words({0u, 0u,                                                                    // header
                  0x90u, popup,                                                              // popup, last
                  0u, 40019u, newGame, 0u, 40018u, options, 0u, 40017u, about, 0u, 0u, u"",  // separator
                  0x80u, 40016u, quit});                                                     // last item
}

std::u16string programString(UINT id) {
    WCHAR text[128] = {};
    LoadStringW(ppc::resources::mainModule(), id, text, 128);
    return text;
}

TEST(ProgramResources, OptionsDialogTemplate) {
    expectOptionsTemplate(u"&Couleurs :", u"&Trous :", u"Sans &Doublons");
}

TEST(ProgramResources, AboutDialogTemplate) {
    expectAboutTemplate();
}

TEST(ProgramResources, MenuBarDescriptionAndMenu) {
    const auto bar = programResource(MAKEINTRESOURCEW(IDR_MENUBAR), RT_RCDATA);
    const auto expectedBar = words({400u, 1u, 0xFFFEu, 40014u, 4u, 0x18u, 40006u, 0u, 0u});
    EXPECT_EQ(std::vector<unsigned char>(bar.begin(), bar.end()), expectedBar);

    const auto menu = programResource(MAKEINTRESOURCEW(IDR_MENUBAR), RT_MENU);
    EXPECT_EQ(std::vector<unsigned char>(menu.begin(), menu.end()),
              menuWords(u"Menu", u"Nouvelle partie", u"Options", u"A propos de Vornik", u"Quitter"));

    WCHAR caption[16];
    EXPECT_EQ(LoadStringW(ppc::resources::mainModule(), IDS_MENU, caption, 16), 4);
    EXPECT_EQ(std::u16string(caption), u"Menu");
}

TEST(ProgramResources, AcceleratorsForNewGameAndQuit) {
    const auto table = programResource(MAKEINTRESOURCEW(IDR_ACCELERATORS), RT_ACCELERATOR);
    // Flags, key, command, padding: Ctrl+N, then Ctrl+Q marked last (0x80); VIRTKEY 1, CONTROL 8.
    const auto expected = words({0x09u, unsigned{'N'}, 40019u, 0u, 0x89u, unsigned{'Q'}, 40016u, 0u});
    EXPECT_EQ(std::vector<unsigned char>(table.begin(), table.end()), expected);
}

// The texts the code shows, French exactly as the game has always said them, and English.
TEST(ProgramResources, TheCodesTextsInBothLanguages) {
    // clang-format off
    const struct {
        UINT id;
        std::u16string french, english;
    } texts[] = {
        {IDS_MENU,              u"Menu",                            u"Menu"},
        {IDS_WON,               u"Vous avez gagné",                 u"You won"},
        {IDS_LOST,              u"Vous avez perdu",                 u"You lost"},
        {IDS_GIVE_UP_QUESTION,  u"Abandonner ?",                    u"Give up?"},
        {IDS_NEW_GAME_QUESTION, u"Abandonner la partie en cours ?", u"Abandon the game in progress?"},
        {IDS_COLOR_RANGE,       u"Nombre de couleurs entre 6 et 9", u"Number of colours between 6 and 9"},
        {IDS_HOLE_RANGE,        u"Nombre de trous entre 3 et 5",    u"Number of holes between 3 and 5"},
        {IDS_ERROR_CAPTION,     u"Erreur",                          u"Error"},
        {IDS_ABOUT_TITLE,       u"A propos de Vornik",              u"About Vornik"},
        {IDS_INIT_FAILED,       u"Echec initialisation",            u"Initialisation failed"},
        {IDS_ERROR_CODE,        u"Err : 0x%08X",                    u"Err: 0x%08X"},
    };
    // clang-format on
    for (const auto& text : texts) EXPECT_EQ(programString(text.id), text.french) << text.id;
    UiLanguageFor english(ppc::UiLanguage::English);
    for (const auto& text : texts) EXPECT_EQ(programString(text.id), text.english) << text.id;
}

TEST(ProgramResources, InEnglishTheTextsAreEnglishAndTheRestIsFoundThroughTheFallback) {
    UiLanguageFor english(ppc::UiLanguage::English);
    expectOptionsTemplate(u"&Colours:", u"&Holes:", u"No &duplicates");
    EXPECT_EQ(expectAboutTemplate(), u"A game by the Vornik team\nFree software, have a good game!");
    const auto menu = programResource(MAKEINTRESOURCEW(IDR_MENUBAR), RT_MENU);
    EXPECT_EQ(std::vector<unsigned char>(menu.begin(), menu.end()),
              menuWords(u"Menu", u"New game", u"Options", u"About Vornik", u"Quit"));
    // One copy of each, neutral.
    const auto bar = programResource(MAKEINTRESOURCEW(IDR_MENUBAR), RT_RCDATA);
    EXPECT_EQ(bar.size(), 18u);
    HBITMAP strip = LoadBitmapW(ppc::resources::mainModule(), MAKEINTRESOURCEW(IDB_TOOLBAR));
    EXPECT_NE(strip, nullptr);
    DeleteObject(strip);
    EXPECT_NE(LoadIconW(ppc::resources::mainModule(), MAKEINTRESOURCEW(IDI_APP)), nullptr);
}

// A menu's items without their texts: flags, and the command of each item that opens no popup.
std::vector<unsigned> menuShape(std::span<const unsigned char> menu) {
    std::vector<unsigned> shape;
    const auto word = [&](std::size_t at) { return at + 2 <= menu.size() ? menu[at] | (menu[at + 1] << 8) : -1; };
    for (std::size_t at = 4; at + 2 <= menu.size();) {
        const int flags = word(at);
        at += 2;
        shape.push_back(static_cast<unsigned>(flags));
        if (!(flags & MF_POPUP)) {
            shape.push_back(static_cast<unsigned>(word(at)));
            at += 2;
        }
        while (at + 2 <= menu.size() && word(at) != 0) at += 2;
        at += 2;
    }
    return shape;
}

// A dialog without its texts.
std::vector<long> dialogShape(const Dialog& dialog) {
    std::vector<long> shape{static_cast<long>(dialog.style),
                            static_cast<long>(dialog.exStyle),
                            dialog.box.x,
                            dialog.box.y,
                            dialog.box.cx,
                            dialog.box.cy,
                            dialog.points};
    for (const Item& item : dialog.items) {
        shape.insert(shape.end(), {static_cast<long>(item.style), static_cast<long>(item.exStyle), item.box.x,
                                   item.box.y, item.box.cx, item.box.cy, item.id});
    }
    return shape;
}

// What a translation may change is its texts: the menu keeps its items and commands, each dialog
// its controls, their places and styles.
TEST(ProgramResources, TranslationsKeepTheMenusItemsAndTheDialogsControls) {
    const auto shapes = [] {
        const auto menu = programResource(MAKEINTRESOURCEW(IDR_MENUBAR), RT_MENU);
        return std::make_tuple(menuShape(menu),
                               dialogShape(readDialog(programResource(MAKEINTRESOURCEW(IDD_OPTIONS), RT_DIALOG))),
                               dialogShape(readDialog(programResource(MAKEINTRESOURCEW(IDD_ABOUT), RT_DIALOG))));
    };
    const auto french = shapes();
    EXPECT_EQ(std::get<0>(french).size(), 1u + 5 * 2) << "the popup's flags, then each item's flags and command";
    UiLanguageFor english(ppc::UiLanguage::English);
    EXPECT_EQ(shapes(), french);
}

bool isText(const ppc::resources::ResourceId& type) {
    return type.isOrdinal &&
           (type.ordinal == LOWORD(RT_STRING) || type.ordinal == LOWORD(RT_MENU) || type.ordinal == LOWORD(RT_DIALOG));
}

bool sameId(const ppc::resources::ResourceId& a, const ppc::resources::ResourceId& b) {
    return a.isOrdinal == b.isOrdinal && a.ordinal == b.ordinal && a.text == b.text;
}

// The slots of a string block that hold a string.
std::vector<bool> filledSlots(std::span<const unsigned char> block) {
    std::vector<bool> filled;
    for (std::size_t at = 0; at + 2 <= block.size() && filled.size() < 16;) {
        const std::size_t units = block[at] | (block[at + 1] << 8);
        filled.push_back(units > 0);
        at += 2 + 2 * units;
    }
    return filled;
}

// Translations hold texts only, each beside its French (neutral) original, the whole string table
// translated; what is not text exists once, neutral, and every language finds it.
TEST(ProgramResources, OnlyTextsAreTranslatedAndEveryTextIs) {
    constexpr WORD kNeutral = 0x0000, kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK);
    const ppc::resources::ModuleObject* module = ppc::resources::findModule(ppc::resources::mainModule());
    ASSERT_NE(module, nullptr);
    const auto twin = [&](const ppc::resources::ResourceEntry& entry, WORD language) {
        for (const auto& other : module->entries) {
            if (other.language == language && sameId(other.type, entry.type) && sameId(other.name, entry.name))
                return &other;
        }
        return static_cast<const ppc::resources::ResourceEntry*>(nullptr);
    };
    int translated = 0;
    for (const auto& entry : module->entries) {
        const std::string what = "type " + std::to_string(entry.type.ordinal) + " name " +
                                 std::to_string(entry.name.ordinal);
        EXPECT_TRUE(entry.language == kNeutral || entry.language == kEnglish) << what << ": " << entry.language;
        if (entry.language == kNeutral) {
            if (isText(entry.type)) {
                EXPECT_NE(twin(entry, kEnglish), nullptr) << what << " has no English";
            }
            continue;
        }
        ++translated;
        EXPECT_TRUE(isText(entry.type)) << what << " is no text, yet English";
        const auto* french = twin(entry, kNeutral);
        ASSERT_NE(french, nullptr) << what << " has no French";
        if (entry.type.ordinal == LOWORD(RT_STRING)) {
            EXPECT_EQ(filledSlots(entry.data), filledSlots(french->data)) << what;
        }
    }
    EXPECT_EQ(translated, 5) << "two blocks of strings, the menu and the two dialogs";
}

constexpr std::uint32_t kBackground = 0xFFC080;  // red 255, green 192, blue 128

// The palette of the pegs, 0x00RRGGBB, with their bitmaps.
struct PegColour {
    int bitmap;
    std::uint32_t rgb;
};
// clang-format off
constexpr PegColour kPegs[] = {
    {IDB_PEG_WHITE,  0xFFFFFF},
    {IDB_PEG_BLACK,  0x000000},
    {IDB_PEG_YELLOW, 0xFFFF00},
    {IDB_PEG_RED,    0xFF0000},
    {IDB_PEG_PINK,   0xFF80FF},
    {IDB_PEG_BLUE,   0x0000A0},
    {IDB_PEG_GREEN,  0x009000},
    {IDB_PEG_GREY,   0x808080},
    {IDB_PEG_ORANGE, 0xFFA05C},
};
// clang-format on

int distance(std::uint32_t a, std::uint32_t b) {
    int total = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int difference = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        total += difference * difference;
    }
    return total;
}

int bitsPerPixel(int bitmap) {
    const auto data = programResource(MAKEINTRESOURCEW(bitmap), RT_BITMAP);
    return data.size() >= 16 ? data[14] | (data[15] << 8) : 0;
}

// A board bitmap as the program loads it, with its pixels.
struct Loaded {
    HBITMAP handle = nullptr;
    const ppc::Surface* pixels = nullptr;
};

Loaded loadBitmap(int id) {
    Loaded loaded;
    loaded.handle = LoadBitmapW(ppc::resources::mainModule(), MAKEINTRESOURCEW(id));
    EXPECT_NE(loaded.handle, nullptr) << id;
    loaded.pixels = ppc::gdi::bitmapPixels(loaded.handle);
    return loaded;
}

// A board bitmap: 24 bits, square, its corners the window's background. Null pixels when not.
Loaded loadBoardBitmap(int id, int side) {
    Loaded loaded = loadBitmap(id);
    EXPECT_EQ(bitsPerPixel(id), 24) << id;
    if (!loaded.pixels || loaded.pixels->width != side || loaded.pixels->height != side) {
        ADD_FAILURE() << id << " is not " << side << " x " << side;
        loaded.pixels = nullptr;
        return loaded;
    }
    for (POINT corner : {POINT{0, 0}, POINT{side - 1, 0}, POINT{0, side - 1}, POINT{side - 1, side - 1}})
        EXPECT_EQ(loaded.pixels->at(corner.x, corner.y), kBackground) << id;
    return loaded;
}

TEST(ProgramResources, PegsAreBallsOfTheirColourOnTheBackground) {
    for (const PegColour& peg : kPegs) {
        const Loaded bitmap = loadBoardBitmap(peg.bitmap, 20);
        ASSERT_NE(bitmap.pixels, nullptr);
        // Its body, lit, above the number in its middle, is nearer its own colour than any other
        // of the palette.
        const std::uint32_t body = bitmap.pixels->at(10, 5);
        for (const PegColour& other : kPegs) {
            if (other.bitmap != peg.bitmap) {
                EXPECT_LT(distance(body, peg.rgb), distance(body, other.rgb)) << peg.bitmap;
            }
        }
        // Lit from the upper left: brighter there than at the lower right.
        const auto brightness = [&](int x, int y) { return distance(bitmap.pixels->at(x, y), 0); };
        EXPECT_GT(brightness(6, 6), brightness(14, 14)) << peg.bitmap;
        DeleteObject(bitmap.handle);
    }
}

TEST(ProgramResources, TheHoleIsPaleYellowInABrownRimAndTheMarkersBlackAndWhite) {
    const Loaded hole = loadBoardBitmap(IDB_EMPTY_HOLE, 20);
    ASSERT_NE(hole.pixels, nullptr);
    const std::uint32_t inside = hole.pixels->at(10, 10);
    EXPECT_GT(inside >> 16, 240u);  // pale yellow
    EXPECT_GT((inside >> 8) & 0xFF, 200u);
    EXPECT_LT(inside & 0xFF, 215u);
    const std::uint32_t rim = hole.pixels->at(10, 2);  // brown
    EXPECT_LT(rim >> 16, 180u);
    EXPECT_LT((rim >> 8) & 0xFF, (rim >> 16));
    EXPECT_LT(rim & 0xFF, (rim >> 8) & 0xFF);
    DeleteObject(hole.handle);

    for (int id : {IDB_MARK_WELL_PLACED, IDB_MARK_MISPLACED}) {
        const Loaded marker = loadBoardBitmap(id, 16);
        ASSERT_NE(marker.pixels, nullptr);
        const std::uint32_t middle = marker.pixels->at(8, 9);
        if (id == IDB_MARK_WELL_PLACED) {
            EXPECT_LT(distance(middle, 0x000000), distance(middle, 0xFFFFFF));
        } else {
            EXPECT_LT(distance(middle, 0xFFFFFF), distance(middle, 0x000000));
        }
        DeleteObject(marker.handle);
    }
}

TEST(ProgramResources, ToolbarStripInSixteenColours) {
    const auto data = programResource(MAKEINTRESOURCEW(IDB_TOOLBAR), RT_BITMAP);
    ASSERT_GE(data.size(), 40u + 64u);
    EXPECT_EQ(bitsPerPixel(IDB_TOOLBAR), 4);
    const unsigned char standard[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                           {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                           {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                           {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    for (int i = 0; i < 16; ++i) {
        const unsigned char* quad = data.data() + 40 + 4 * i;  // blue, green, red, reserved
        EXPECT_EQ(quad[2], standard[i][0]) << "palette entry " << i;
        EXPECT_EQ(quad[1], standard[i][1]) << "palette entry " << i;
        EXPECT_EQ(quad[0], standard[i][2]) << "palette entry " << i;
    }

    const Loaded strip = loadBitmap(IDB_TOOLBAR);
    ASSERT_NE(strip.pixels, nullptr);
    ASSERT_EQ(strip.pixels->width, 48);
    ASSERT_EQ(strip.pixels->height, 16);
    // Per image, the colours it holds: the light grey ground and its own.
    const std::vector<std::uint32_t> allowed[3] = {
        {0xC0C0C0, 0x000000, 0xFFFFFF, 0x808080},
        {0xC0C0C0, 0xFF0000, 0x800000},
        {0xC0C0C0, 0xFF0000, 0x800000},
    };
    for (int image = 0; image < 3; ++image) {
        int own = 0;
        EXPECT_EQ(strip.pixels->at(image * 16, 0), 0xC0C0C0u) << image;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const std::uint32_t pixel = strip.pixels->at(image * 16 + x, y);
                EXPECT_NE(std::find(allowed[image].begin(), allowed[image].end(), pixel), allowed[image].end())
                    << image << ": " << x << "," << y;
                own += pixel != 0xC0C0C0;
            }
        }
        EXPECT_GT(own, 20) << image;
    }
    DeleteObject(strip.handle);
}

TEST(ProgramResources, IconInTwoSizesOfSixteenColours) {
    const auto group = programResource(MAKEINTRESOURCEW(IDI_APP), RT_GROUP_ICON);
    ASSERT_EQ(group.size(), 6u + 2 * 14u);
    EXPECT_EQ(group[4], 2);
    std::vector<int> sizes;
    for (int i = 0; i < 2; ++i) {
        const unsigned char* entry = group.data() + 6 + 14 * i;
        sizes.push_back(entry[0]);
        EXPECT_EQ(entry[0], entry[1]);
        const auto image = programResource(MAKEINTRESOURCEW(entry[12] | (entry[13] << 8)), RT_ICON);
        ASSERT_GE(image.size(), 40u);
        EXPECT_EQ(image[14], 4) << "bits per pixel";
    }
    EXPECT_EQ(sizes, (std::vector<int>{32, 16}));

    HICON icon = LoadIconW(ppc::resources::mainModule(), MAKEINTRESOURCEW(IDI_APP));
    int width = 0, height = 0;
    ASSERT_TRUE(ppc::gdi::iconSize(icon, &width, &height));
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 32);
}

}  // namespace
