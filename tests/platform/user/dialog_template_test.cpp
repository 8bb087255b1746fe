// Dialog templates: the game's two, as the resource compiler writes them, read field by field and laid
// out in pixels; broken ones refused.
// Sources: the template format is documented (DLGTEMPLATE, DLGITEMTEMPLATE and their extended forms); the templates
// read are the program's own; refusing a broken template, with ERROR_INVALID_DATA, is the layer's choice.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include <commctrl.h>
#include <windows.h>

#include "controls/controls.h"
#include "core/utf.h"
#include "dialog_template_builder.h"
#include "dialog_template_test_ids.h"
#include "gdi/layer_gdi.h"
#include "resources/module.h"
#include "support/le_bytes.h"
#include "user/dialog_template.h"
#include "window_test_fixture.h"

extern "C" const unsigned char* vornik_dialog_template_test_resources(std::size_t* size);

namespace user_testing {

namespace {

using ppc::user::DialogItemTemplate;
using ppc::user::DialogTemplate;
using ppc::user::readDialogTemplate;
using ppc::user::TemplateName;

// The game's Options and About templates with the About box's icon (dialog_template_test.rc), in
// a module of their own for as long as a test holds it.
class GameDialogs {
public:
    GameDialogs() {
        std::size_t size = 0;
        const unsigned char* bytes = vornik_dialog_template_test_resources(&size);
        module_ = ppc::resources::openModule({bytes, size});
        EXPECT_NE(module_, nullptr);
    }
    ~GameDialogs() { ppc::resources::closeModule(module_); }
    GameDialogs(const GameDialogs&) = delete;
    GameDialogs& operator=(const GameDialogs&) = delete;

    HINSTANCE module() const { return module_; }
    std::span<const unsigned char> dialogTemplate(int id) const {
        HRSRC resource = FindResourceW(module_, MAKEINTRESOURCEW(id), RT_DIALOG);
        EXPECT_NE(resource, nullptr) << id;
        if (!resource) return {};
        return {static_cast<const unsigned char*>(LockResource(LoadResource(module_, resource))),
                SizeofResource(module_, resource)};
    }

private:
    HINSTANCE module_ = nullptr;
};

// A field as the tables write it: "" for none, "#n" for an ordinal, else the text.
std::string shown(const TemplateName& name) {
    switch (name.kind) {
        case TemplateName::Kind::None: return "";
        case TemplateName::Kind::Ordinal: return "#" + std::to_string(name.ordinal);
        case TemplateName::Kind::Text: return ppc::toUtf8(name.text);
    }
    return "?";
}

// A control's class as the dialog manager creates it.
std::string className(const DialogItemTemplate& item) {
    if (item.windowClass.kind == TemplateName::Kind::Ordinal) {
        return ppc::toUtf8(ppc::user::predefinedClassName(item.windowClass.ordinal));
    }
    return shown(item.windowClass);
}

struct ItemRow {
    std::string windowClass;
    WORD id;
    std::string title;
    DWORD style;
    short x, y, cx, cy;
};

void expectItems(const DialogTemplate& read, const std::vector<ItemRow>& rows) {
    ASSERT_EQ(read.items.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DialogItemTemplate& item = read.items[i];
        const ItemRow& row = rows[i];
        EXPECT_EQ(className(item), row.windowClass) << "control " << i + 1;
        EXPECT_EQ(item.id, row.id) << "control " << i + 1;
        EXPECT_EQ(shown(item.title), row.title) << "control " << i + 1;
        EXPECT_EQ(item.style, row.style) << "control " << i + 1;
        EXPECT_EQ(item.exStyle, 0u) << "control " << i + 1;
        EXPECT_EQ((std::vector<short>{item.place.x, item.place.y, item.place.cx, item.place.cy}),
                  (std::vector<short>{row.x, row.y, row.cx, row.cy}))
            << "control " << i + 1;
        EXPECT_TRUE(item.creationData.empty()) << "control " << i + 1;
    }
}

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
constexpr DWORD kSpin = kShown | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS;
constexpr DWORD kField = kShown | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

TEST(DialogTemplate, TheOptionsTemplateReadsAsItsSevenControls) {
    const GameDialogs dialogs;
    DialogTemplate read;
    ASSERT_TRUE(readDialogTemplate(dialogs.dialogTemplate(IDD_GAME_OPTIONS), &read));
    EXPECT_FALSE(read.extended);
    EXPECT_EQ(read.style, 0x80000040u);
    EXPECT_EQ(read.exStyle, 0x80000008u);
    EXPECT_EQ((std::vector<short>{read.place.x, read.place.y, read.place.cx, read.place.cy}),
              (std::vector<short>{0, 0, 132, 74}));
    EXPECT_EQ(shown(read.menu) + "|" + shown(read.windowClass) + "|" + shown(read.title), "||");
    EXPECT_TRUE(read.hasFont);
    EXPECT_EQ(read.pointSize, 8);
    EXPECT_EQ(read.faceName, u"MS Sans Serif");
    expectItems(read, {
                          {"Static", 0xFFFF, "&Couleurs :", kShown | WS_GROUP | SS_LEFT, 7, 8, 32, 8},
                          {"Edit", IDC_GAME_COLOURS, "", kField, 43, 7, 28, 14},
                          {"msctls_updown32", IDC_GAME_COLOURS_SPIN, "", kSpin, 71, 7, 11, 14},
                          {"Static", 0xFFFF, "&Trous :", kShown | WS_GROUP | SS_LEFT, 13, 30, 23, 8},
                          {"Edit", IDC_GAME_HOLES, "", kField, 43, 28, 28, 14},
                          {"msctls_updown32", IDC_GAME_HOLES_SPIN, "", kSpin, 73, 29, 11, 14},
                          {"Button", IDC_GAME_NO_DUPLICATES, "Sans &Doublons", kShown | WS_TABSTOP | BS_AUTOCHECKBOX, 7,
                           48, 64, 10},
                      });
}

TEST(DialogTemplate, TheAboutTemplateNamesItsIconByOrdinal) {
    const GameDialogs dialogs;
    DialogTemplate read;
    ASSERT_TRUE(readDialogTemplate(dialogs.dialogTemplate(IDD_GAME_ABOUT), &read));
    EXPECT_EQ(read.style, 0x80000840u);
    EXPECT_EQ(read.exStyle, 0x80u);
    EXPECT_EQ(read.faceName, u"Tahoma");
    ASSERT_EQ(read.items.size(), 3u);
    EXPECT_EQ(className(read.items[0]), "Static");
    EXPECT_EQ(shown(read.items[0].title), "#128") << "the icon IDI_GAME";
    EXPECT_EQ(read.items[0].style, kShown | SS_ICON);
    EXPECT_EQ(read.items[1].style, kShown | WS_GROUP | SS_RIGHT | SS_NOPREFIX);
    EXPECT_EQ(read.items[2].id, IDC_GAME_CREDITS);
    EXPECT_EQ(read.items[2].style, kShown | WS_GROUP | SS_CENTER);
}

// Every length short of the whole template, each in a buffer of exactly that size, so that a read
// past its end is a memory error the sanitizer reports.
void expectEveryTruncationRefused(std::span<const unsigned char> whole) {
    DialogTemplate read;
    ASSERT_TRUE(readDialogTemplate(whole, &read));
    std::size_t needed = whole.size();
    while (needed > 0 && readDialogTemplate(whole.first(needed - 1), &read)) --needed;
    EXPECT_GE(needed + 3, whole.size()) << "only the last item's padding may go";
    for (std::size_t length = 0; length < needed; ++length) {
        auto copy = std::make_unique<unsigned char[]>(length);
        std::memcpy(copy.get(), whole.data(), length);
        SetLastError(0);
        EXPECT_FALSE(readDialogTemplate({copy.get(), length}, &read)) << length << " bytes";
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA)) << length << " bytes";
        EXPECT_TRUE(read.items.empty()) << length << " bytes";
    }
}

TEST(DialogTemplate, ATruncatedTemplateIsRefusedAtEveryLength) {
    const GameDialogs dialogs;
    expectEveryTruncationRefused(dialogs.dialogTemplate(IDD_GAME_OPTIONS));
    expectEveryTruncationRefused(dialogs.dialogTemplate(IDD_GAME_ABOUT));
}

TEST(DialogTemplate, InconsistentTemplatesAreRefused) {
    using dialog_testing::buildTemplate;
    using dialog_testing::DialogShape;
    const GameDialogs dialogs;
    const std::span<const unsigned char> options = dialogs.dialogTemplate(IDD_GAME_OPTIONS);
    const std::vector<unsigned char> whole(options.begin(), options.end());
    constexpr std::size_t kCountAt = 8;

    std::vector<unsigned char> oneTooMany = whole;
    testing_support::overwriteWord(oneTooMany, kCountAt, 8);
    std::vector<unsigned char> countOfAll = whole;
    testing_support::overwriteWord(countOfAll, kCountAt, 0xFFFF);
    DialogShape titled;
    titled.style = WS_POPUP;
    titled.title = u"Options";
    std::vector<unsigned char> noTerminator = buildTemplate(titled);
    noTerminator.resize(noTerminator.size() - 2);
    DialogShape withData;
    withData.items.resize(1);
    withData.items[0].creationData = {1, 2, 3, 4};
    std::vector<unsigned char> dataPastTheEnd = buildTemplate(withData);
    testing_support::overwriteWord(dataPastTheEnd, dataPastTheEnd.size() - 6, 40);
    DialogShape plain;
    plain.style = WS_POPUP;
    std::vector<unsigned char> fontWithoutFace = buildTemplate(plain);
    fontWithoutFace[0] |= DS_SETFONT;

    struct Case {
        const char* what;
        const std::vector<unsigned char>* bytes;
    };
    // clang-format off
    const Case cases[] = {
        {"cdit one more than the controls",         &oneTooMany},
        {"cdit far more than the bytes could hold", &countOfAll},
        {"a title without its terminator",          &noTerminator},
        {"creation data running past the end",      &dataPastTheEnd},
        {"DS_SETFONT without the font",             &fontWithoutFace},
    };
    // clang-format on
    for (const Case& c : cases) {
        auto copy = std::make_unique<unsigned char[]>(c.bytes->size());
        std::memcpy(copy.get(), c.bytes->data(), c.bytes->size());
        DialogTemplate read;
        SetLastError(0);
        EXPECT_FALSE(readDialogTemplate({copy.get(), c.bytes->size()}, &read)) << c.what;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA)) << c.what;
    }
}

TEST(DialogTemplate, CreationDataIsHandedOnWithItsSizeWord) {
    using namespace dialog_testing;
    DialogShape shape;
    shape.items.resize(2);
    shape.items[0].creationData = {7, 8, 9};
    shape.items[1].id = 2;
    shape.items[1].title = WORD{5};
    const std::vector<unsigned char> bytes = buildTemplate(shape);
    DialogTemplate read;
    ASSERT_TRUE(readDialogTemplate(bytes, &read));
    ASSERT_EQ(read.items.size(), 2u);
    EXPECT_EQ(std::vector<unsigned char>(read.items[0].creationData.begin(), read.items[0].creationData.end()),
              (std::vector<unsigned char>{3, 0, 7, 8, 9}));
    EXPECT_EQ(shown(read.items[1].title), "#5") << "the second item starts on the next DWORD";
}

// Changed bytes, as a fuzzer would try them: each template is read whole or refused, never past its end.
TEST(DialogTemplate, MutatedTemplatesAreReadOrRefusedWithoutAMemoryError) {
    const GameDialogs dialogs;
    const std::span<const unsigned char> options = dialogs.dialogTemplate(IDD_GAME_OPTIONS);
    std::mt19937 random(20261222);
    int refused = 0;
    for (int round = 0; round < 4000; ++round) {
        std::vector<unsigned char> bytes(options.begin(), options.end());
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i) {
            const std::size_t at = random() % bytes.size();
            bytes[at] = (random() % 3 == 0) ? 0xFF : static_cast<unsigned char>(random());
        }
        if (random() % 4 == 0) bytes.resize(random() % bytes.size());
        auto copy = std::make_unique<unsigned char[]>(bytes.size());
        std::memcpy(copy.get(), bytes.data(), bytes.size());
        const std::span<const unsigned char> exact(copy.get(), bytes.size());
        DialogTemplate read;
        SetLastError(0);
        if (!readDialogTemplate(exact, &read)) {
            ++refused;
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA)) << "round " << round;
            continue;
        }
        for (const DialogItemTemplate& item : read.items) {
            if (item.creationData.empty()) continue;
            EXPECT_GE(item.creationData.data(), exact.data()) << "round " << round;
            EXPECT_LE(item.creationData.data() + item.creationData.size(), exact.data() + exact.size())
                << "round " << round;
        }
    }
    EXPECT_GT(refused, 0);
}

// A .res image of one dialog resource (ordinal 1), for a module whose template is broken.
std::vector<unsigned char> resImageOf(const std::vector<unsigned char>& dialogBytes) {
    std::vector<unsigned char> image;
    auto dword = [&image](DWORD value) { testing_support::putDword(image, value); };
    auto entry = [&](WORD type, WORD name, const std::vector<unsigned char>& data) {
        dword(static_cast<DWORD>(data.size()));
        dword(32);                         // header size
        dword(0xFFFFu | (type << 16));     // type ordinal
        dword(0xFFFFu | (name << 16));     // name ordinal
        dword(0);                          // data version
        dword(0x1030u | (0x0409u << 16));  // memory flags, language
        dword(0);                          // version
        dword(0);                          // characteristics
        image.insert(image.end(), data.begin(), data.end());
        while (image.size() % 4 != 0) image.push_back(0);
    };
    entry(0, 0, {});
    entry(5, 1, dialogBytes);
    return image;
}

class DialogLayoutTest : public WindowLayerTest {
protected:
    void SetUp() override {
        WindowLayerTest::SetUp();
        ppc::controls::registerUpDownClass();
    }
};

TEST_F(DialogLayoutTest, ATruncatedTemplateInAModuleFailsTheCallWithoutAMemoryError) {
    openScreen();
    const GameDialogs dialogs;
    const std::span<const unsigned char> options = dialogs.dialogTemplate(IDD_GAME_OPTIONS);
    const std::vector<unsigned char> truncated(options.begin(), options.end() - 30);
    const std::vector<unsigned char> image = resImageOf(truncated);
    HINSTANCE module = ppc::resources::openModule(image);
    ASSERT_NE(module, nullptr);
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), RT_DIALOG);
    ASSERT_NE(resource, nullptr);
    const auto* dialogTemplate = static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(module, resource)));
    SetLastError(0);
    EXPECT_EQ(DialogBoxIndirectParamW(module, dialogTemplate, nullptr, nullptr, 0), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
    ppc::resources::closeModule(module);
}

// Where each control lands: the platform's formula over the pinned font's base units.
struct Placed {
    RECT rect;
    HWND window;
};

std::vector<Placed> placesOf(HWND dialog) {
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    std::vector<Placed> out;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(child, &r);
        OffsetRect(&r, -origin.x, -origin.y);
        out.push_back(Placed{r, child});
    }
    return out;
}

std::string rectText(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

struct Layout {
    std::vector<Placed> controls;
    RECT client{};
    RECT window{};
    HICON firstIcon = nullptr;  // STM_GETICON of the first control
};

Layout g_layout;

BOOL CALLBACK measuringProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    g_layout.controls = placesOf(dialog);
    GetClientRect(dialog, &g_layout.client);
    GetWindowRect(dialog, &g_layout.window);
    g_layout.firstIcon = reinterpret_cast<HICON>(SendMessageW(GetWindow(dialog, GW_CHILD), STM_GETICON, 0, 0));
    EndDialog(dialog, IDOK);
    return FALSE;
}

Layout layoutOf(const GameDialogs& dialogs, int id) {
    g_layout = Layout{};
    const auto* dialogTemplate = reinterpret_cast<LPCDLGTEMPLATEW>(dialogs.dialogTemplate(id).data());
    EXPECT_EQ(DialogBoxIndirectParamW(dialogs.module(), dialogTemplate, nullptr, measuringProc, 0), IDOK);
    return g_layout;
}

TEST_F(DialogLayoutTest, DialogUnitsBecomeThePixelsThePlatformComputes) {
    openScreen();
    HFONT font = ppc::gdi::createDialogFont(u"MS Sans Serif", 8);
    int baseWidth = 0, baseHeight = 0;
    ASSERT_TRUE(ppc::gdi::dialogBaseUnits(font, &baseWidth, &baseHeight));
    DeleteObject(font);
    auto x = [&](int units) { return MulDiv(units, baseWidth, 4); };
    auto y = [&](int units) { return MulDiv(units, baseHeight, 8); };
    auto box = [&](int left, int top, int width, int height) {
        return rectText(RECT{x(left), y(top), x(left) + x(width), y(top) + y(height)});
    };
    // An aligned up-down takes its buddy's right edge and height; the buddy narrows by its width.
    auto narrowed = [&](int left, int top, int width, int height, int spinWidth) {
        return rectText(RECT{x(left), y(top), x(left) + x(width) - x(spinWidth), y(top) + y(height)});
    };
    auto spin = [&](int left, int top, int width, int height, int spinWidth) {
        return rectText(RECT{x(left) + x(width) - x(spinWidth), y(top), x(left) + x(width), y(top) + y(height)});
    };
    const GameDialogs dialogs;
    const Layout layout = layoutOf(dialogs, IDD_GAME_OPTIONS);
    ASSERT_EQ(layout.controls.size(), 7u);
    const std::vector<std::string> expected = {
        box(7, 8, 32, 8),   narrowed(43, 7, 28, 14, 11),  spin(43, 7, 28, 14, 11),
        box(13, 30, 23, 8), narrowed(43, 28, 28, 14, 11), spin(43, 28, 28, 14, 11),
        box(7, 48, 64, 10),
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rectText(layout.controls[i].rect), expected[i]) << "control " << i + 1;
    }
    EXPECT_EQ(rectText(layout.client), rectText(RECT{0, 0, x(132), y(74)}));
    EXPECT_EQ(rectText(layout.window), rectText(RECT{0, 26, x(132), 26 + y(74)})) << "at 0,0 of the work area";

    // By hand, for the pinned face: base units 7 x 13, so the colours field starts at 43 * 7 / 4 =
    // 75.25 and 7 * 13 / 8 = 11.4 pixels, is 28 * 7 / 4 = 49 wide less the up-down's 11 * 7 / 4 =
    // 19.25, and 14 * 13 / 8 = 22.75 high.
    EXPECT_EQ(baseWidth, 7);
    EXPECT_EQ(baseHeight, 13);
    EXPECT_EQ(rectText(layout.controls[1].rect), "75,11,105,34");
}

TEST_F(DialogLayoutTest, TheAboutBoxIsCentredAndItsIconTakesTheIconsSize) {
    openScreen();
    const GameDialogs dialogs;
    const Layout layout = layoutOf(dialogs, IDD_GAME_ABOUT);
    ASSERT_EQ(layout.controls.size(), 3u);
    const int width = layout.window.right - layout.window.left;
    const int height = layout.window.bottom - layout.window.top;
    EXPECT_EQ(layout.window.left, (240 - width) / 2) << "DS_CENTER";
    EXPECT_EQ(layout.window.top, 26 + (268 - height) / 2);
    EXPECT_EQ(layout.firstIcon, LoadIconW(dialogs.module(), MAKEINTRESOURCEW(IDI_GAME)))
        << "loaded from the dialog's instance by the title's ordinal";
    const RECT icon = layout.controls[0].rect;
    EXPECT_EQ(rectText(icon), rectText(RECT{icon.left, icon.top, icon.left + 32, icon.top + 32}));
}

}  // namespace

}  // namespace user_testing
