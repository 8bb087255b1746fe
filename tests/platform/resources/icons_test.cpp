// LoadIconW, DestroyIcon and LoadCursorW: choosing in a group, transparency, system icons.
// Sources: documented behaviour, unless a test says otherwise; an error code that the call's documentation does not
// name is the layer's choice, the system code that means that failure.
#include <gtest/gtest.h>

#include <windows.h>

#include "gdi/gdi_objects.h"
#include "gdi/layer_gdi.h"
#include "res_builder.h"
#include "resources/module.h"
#include "resources/window_icons.h"
#include "test_resources.h"

using namespace resources_test;

namespace {

const ppc::gdi::IconObject& iconOf(HICON icon) {
    static const ppc::gdi::IconObject none;
    const auto* object = ppc::handles().get<ppc::gdi::IconObject>(icon, ppc::ObjectKind::Icon);
    EXPECT_NE(object, nullptr);
    return object ? *object : none;
}

bool clearAt(const ppc::gdi::IconObject& icon, int x, int y) {
    return icon.transparent.at(static_cast<std::size_t>(y * icon.image.width + x)) != 0;
}

TEST(LoadIcon, TakesTheSystemSizeWithItsMask) {
    HICON icon = LoadIconW(testModule(), MAKEINTRESOURCEW(IDI_SAMPLE));
    ASSERT_NE(icon, nullptr);
    int width = 0, height = 0;
    ASSERT_TRUE(ppc::gdi::iconSize(icon, &width, &height));
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 32);
    const auto& object = iconOf(icon);
    // The 32 x 32 image: red left, blue right, its top-left 8 x 8 clear.
    EXPECT_TRUE(clearAt(object, 0, 0));
    EXPECT_TRUE(clearAt(object, 7, 7));
    EXPECT_FALSE(clearAt(object, 8, 7));
    EXPECT_FALSE(clearAt(object, 7, 8));
    EXPECT_EQ(object.image.at(8, 20), 0xFF0000u);
    EXPECT_EQ(object.image.at(31, 0), 0x0000FFu);
}

TEST(LoadIcon, IconsAreSharedAndDestroyIconLeavesThem) {
    HICON first = LoadIconW(testModule(), MAKEINTRESOURCEW(IDI_SAMPLE));
    EXPECT_EQ(LoadIconW(testModule(), MAKEINTRESOURCEW(IDI_SAMPLE)), first);
    EXPECT_TRUE(DestroyIcon(first));
    EXPECT_TRUE(ppc::gdi::iconSize(first, nullptr, nullptr));
    EXPECT_EQ(LoadIconW(testModule(), MAKEINTRESOURCEW(IDI_SAMPLE)), first);
}

TEST(LoadIcon, DestroyIconDestroysAnIconThatIsNotShared) {
    HICON own = ppc::gdi::createIcon(ppc::Surface(2, 2), std::vector<std::uint8_t>(4, 0));
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(DestroyIcon(own));
    SetLastError(0);
    EXPECT_FALSE(DestroyIcon(own));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_ICON_HANDLE));
}

// One RT_ICON image: a 1-bit DIB of one colour, of the given size.
std::vector<unsigned char> iconImage(int size, std::uint32_t colour) {
    std::vector<unsigned char> out;
    const std::uint32_t header[] = {40, static_cast<std::uint32_t>(size), static_cast<std::uint32_t>(size * 2)};
    for (std::uint32_t value : header) putDword(out, value);
    putWord(out, 1);
    putWord(out, 1);
    for (int i = 0; i < 6; ++i) putDword(out, 0);
    putDword(out, colour);
    putDword(out, colour);
    const std::size_t rowBytes = static_cast<std::size_t>((size + 31) / 32 * 4);
    out.resize(out.size() + rowBytes * static_cast<std::size_t>(size) * 2, 0);
    return out;
}

struct GroupEntry {
    int size;
    int bits;
    std::uint16_t id;
};

std::vector<unsigned char> group(std::initializer_list<GroupEntry> entries) {
    std::vector<unsigned char> out;
    putWord(out, 0);
    putWord(out, 1);
    putWord(out, static_cast<std::uint32_t>(entries.size()));
    for (const GroupEntry& entry : entries) {
        out.push_back(static_cast<unsigned char>(entry.size));
        out.push_back(static_cast<unsigned char>(entry.size));
        out.push_back(0);
        out.push_back(0);
        putWord(out, 1);
        putWord(out, static_cast<std::uint32_t>(entry.bits));
        putDword(out, 0);
        putWord(out, entry.id);
    }
    return out;
}

// Documented: the image of the group nearest the size asked. The layer's choice: among those, the most colours.
TEST(LoadIcon, ChoosesTheNearestSizeThenTheMostColours) {
    // Each image is one colour, so the pixel tells which was taken.
    const auto small = iconImage(16, 0x010101), plain = iconImage(32, 0x020202), rich = iconImage(32, 0x030303),
               large = iconImage(48, 0x040404);
    struct Case {
        const char* what;
        std::vector<unsigned char> directory;
        std::uint32_t pixel;
    };
    // clang-format off
    const Case cases[] = {
        {"exact size, most colours",      group({{16, 8, 1}, {32, 1, 2}, {32, 4, 3}, {48, 8, 4}}), 0x030303},
        {"exact size first in the group", group({{32, 4, 3}, {32, 1, 2}}),                         0x030303},
        {"nearest size",                  group({{48, 4, 4}, {16, 4, 1}, {64, 8, 2}}),             0x040404},
        {"only a larger one",             group({{48, 1, 4}}),                                     0x040404},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto image = ResBuilder()
                               .add(3, 1, small)
                               .add(3, 2, plain)
                               .add(3, 3, rich)
                               .add(3, 4, large)
                               .add(14, 9, c.directory)
                               .bytes;
        HINSTANCE module = ppc::resources::openModule(image);
        ASSERT_NE(module, nullptr) << c.what;
        HICON icon = LoadIconW(module, MAKEINTRESOURCEW(9));
        ASSERT_NE(icon, nullptr) << c.what;
        const auto& object = iconOf(icon);
        EXPECT_EQ(object.image.width, 32) << c.what;
        EXPECT_EQ(object.image.height, 32) << c.what;
        EXPECT_EQ(object.image.at(31, 31), c.pixel) << c.what;
        ppc::resources::closeModule(module);
        EXPECT_FALSE(ppc::gdi::iconSize(icon, nullptr, nullptr)) << "the icon went with its module";
    }
}

TEST(LoadIcon, FailuresSayWhy) {
    const auto damagedImage = ResBuilder()
                                  .add(3, 1, std::vector<unsigned char>{1, 2})
                                  .add(14, 5, group({{32, 4, 1}}))
                                  .add(14, 6, group({{32, 4, 2}}))
                                  .add(14, 7, std::vector<unsigned char>{0, 0, 1, 0, 9, 0})
                                  .bytes;
    HINSTANCE damaged = ppc::resources::openModule(damagedImage);
    ASSERT_NE(damaged, nullptr);
    const LoadFailure cases[] = {
        {"missing group", testModule(), MAKEINTRESOURCEW(31), ERROR_RESOURCE_NAME_NOT_FOUND},
        {"damaged image", damaged, MAKEINTRESOURCEW(5), ERROR_INVALID_DATA},
        {"missing image", damaged, MAKEINTRESOURCEW(6), ERROR_RESOURCE_NAME_NOT_FOUND},
        {"directory shorter than its count", damaged, MAKEINTRESOURCEW(7), ERROR_INVALID_DATA},
        {"no such system icon", nullptr, MAKEINTRESOURCEW(100), ERROR_RESOURCE_NAME_NOT_FOUND},
        {"forged module", reinterpret_cast<HINSTANCE>(0x999), MAKEINTRESOURCEW(IDI_SAMPLE), ERROR_INVALID_HANDLE},
    };
    expectFailures([](HINSTANCE instance, LPCWSTR name) { return LoadIconW(instance, name) != nullptr; }, cases);
    ppc::resources::closeModule(damaged);
}

// The layer's own: the icons handed to the host's window.
TEST(WindowIcons, AreEveryImageOfTheGroupWithAlphaFromTheMask) {
    const std::vector<ppc::display::WindowIcon> icons = ppc::resources::windowIcons(testModule(),
                                                                                    MAKEINTRESOURCEW(IDI_SAMPLE));
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].width, 16);
    EXPECT_EQ(icons[0].height, 16);
    ASSERT_EQ(icons[0].argb.size(), 16u * 16u);
    for (const std::uint32_t pixel : icons[0].argb) ASSERT_EQ(pixel >> 24, 0xFFu) << "the 16 x 16 has no clear pixel";
    const ppc::display::WindowIcon& large = icons[1];
    ASSERT_EQ(large.width, 32);
    ASSERT_EQ(large.argb.size(), 32u * 32u);
    const auto at = [&](int x, int y) { return large.argb[static_cast<std::size_t>(y * 32 + x)]; };
    EXPECT_EQ(at(0, 0) >> 24, 0u) << "clear where the mask is";
    EXPECT_EQ(at(7, 7) >> 24, 0u);
    EXPECT_EQ(at(8, 20), 0xFFFF0000u);
    EXPECT_EQ(at(31, 0), 0xFF0000FFu);
}

// The layer's own: the icons handed to the host's window.
TEST(WindowIcons, LeaveOutWhatCannotBeRead) {
    const auto image = ResBuilder()
                           .add(3, 1, std::vector<unsigned char>{1, 2})
                           .add(3, 2, iconImage(16, 0x0000FF))
                           .add(14, 5, group({{32, 4, 1}, {16, 1, 2}, {48, 4, 3}}))
                           .add(14, 6, std::vector<unsigned char>{0, 0, 1, 0, 9, 0})
                           .bytes;
    HINSTANCE module = ppc::resources::openModule(image);
    ASSERT_NE(module, nullptr);
    const std::vector<ppc::display::WindowIcon> icons = ppc::resources::windowIcons(module, MAKEINTRESOURCEW(5));
    ASSERT_EQ(icons.size(), 1u) << "a damaged image and a missing one are left out";
    EXPECT_EQ(icons[0].width, 16);
    EXPECT_EQ(icons[0].argb.at(0), 0xFF0000FFu);
    EXPECT_TRUE(ppc::resources::windowIcons(module, MAKEINTRESOURCEW(6)).empty()) << "a damaged directory";
    EXPECT_TRUE(ppc::resources::windowIcons(module, MAKEINTRESOURCEW(7)).empty()) << "no such group";
    EXPECT_TRUE(ppc::resources::windowIcons(reinterpret_cast<HINSTANCE>(0x999), MAKEINTRESOURCEW(5)).empty());
    ppc::resources::closeModule(module);
}

// The layer's choice: the system icons' pictures, drawn for the message box.
TEST(SystemIcons, AreDrawnAtTheSystemSizeWithTheirColours) {
    struct Case {
        const char* what;
        LPCWSTR name;
        POINT body;    // a point of the ground: disc or triangle
        POINT symbol;  // a point of the symbol drawn on it
        bool (*bodyColour)(std::uint32_t);
        std::uint32_t symbolColour;
    };
    const auto red = [](std::uint32_t p) { return (p >> 16) > 180 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) < 80; };
    const auto blue = [](std::uint32_t p) { return (p & 0xFF) > 180 && (p >> 16) < 80; };
    const auto yellow = [](std::uint32_t p) { return (p >> 16) > 220 && ((p >> 8) & 0xFF) > 180 && (p & 0xFF) < 60; };
    // clang-format off
    const Case cases[] = {
        {"hand",        IDI_HAND,        {16, 5},  {16, 16}, red,    0xFFFFFF},
        {"question",    IDI_QUESTION,    {6, 16},  {16, 24}, blue,   0xFFFFFF},
        {"exclamation", IDI_EXCLAMATION, {10, 25}, {16, 15}, yellow, 0x000000},
        {"asterisk",    IDI_ASTERISK,    {6, 16},  {16, 19}, blue,   0xFFFFFF},
    };
    // clang-format on
    for (const Case& c : cases) {
        HICON icon = LoadIconW(nullptr, c.name);
        ASSERT_NE(icon, nullptr) << c.what;
        EXPECT_EQ(LoadIconW(nullptr, c.name), icon) << c.what << ": shared";
        const auto& object = iconOf(icon);
        ASSERT_EQ(object.image.width, 32) << c.what;
        ASSERT_EQ(object.image.height, 32) << c.what;
        EXPECT_TRUE(clearAt(object, 0, 0)) << c.what;
        EXPECT_TRUE(clearAt(object, 31, 0)) << c.what;
        EXPECT_FALSE(clearAt(object, c.body.x, c.body.y)) << c.what;
        EXPECT_TRUE(c.bodyColour(object.image.at(c.body.x, c.body.y))) << c.what;
        EXPECT_EQ(object.image.at(c.symbol.x, c.symbol.y), c.symbolColour) << c.what;
    }
}

TEST(LoadCursor, TheArrowIsOneHandle) {
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), arrow);
    SetLastError(0);
    EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(32513)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    SetLastError(0);
    EXPECT_EQ(LoadCursorW(testModule(), MAKEINTRESOURCEW(1)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
}

}  // namespace
