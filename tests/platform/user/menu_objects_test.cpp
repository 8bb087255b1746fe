// Conformance of the menu objects and of the MENU resource reader.
// Sources: documented behaviour, unless a test says otherwise; an error code that the call's documentation does not
// name is the layer's choice, the system code that means that failure.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "core/faults.h"
#include "resources/module.h"
#include "support/le_bytes.h"
#include "user/menu_object.h"
#include "user/menu_resource.h"
#include "window_test_fixture.h"

namespace user_testing {

namespace {

using ppc::user::MenuTemplateItem;

class MenuObjectsTest : public WindowLayerTest {
protected:
    void TearDown() override {
        ppc::faults::clear();
        WindowLayerTest::TearDown();
    }

    static std::vector<UINT_PTR> ids(HMENU menu) {
        std::vector<UINT_PTR> out;
        for (const auto& item : ppc::user::findMenu(menu)->items) out.push_back(item.id);
        return out;
    }
};

// Documented: a position past the end appends; by command, before that item.
TEST_F(MenuObjectsTest, InsertingByPositionAndByCommand) {
    HMENU menu = CreatePopupMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(InsertMenuW(menu, 0xFFFFFFFF, MF_BYPOSITION | MF_OWNERDRAW, 100, reinterpret_cast<LPCWSTR>(0)));
    EXPECT_TRUE(InsertMenuW(menu, 0xFFFFFFFF, MF_BYPOSITION | MF_OWNERDRAW, 101, reinterpret_cast<LPCWSTR>(1)));
    EXPECT_TRUE(InsertMenuW(menu, 0, MF_BYPOSITION | MF_STRING, 99, u"Premier"));
    EXPECT_TRUE(InsertMenuW(menu, 101, MF_BYCOMMAND | MF_STRING, 50, u"Avant 101"));
    EXPECT_TRUE(InsertMenuW(menu, 57, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr)) << "a position past the end appends";
    EXPECT_TRUE(AppendMenuW(menu, MF_STRING | MF_GRAYED, 7, u"Fin"));
    EXPECT_EQ(ids(menu), (std::vector<UINT_PTR>{99, 100, 50, 101, 0, 7}));
    EXPECT_EQ(GetMenuItemCount(menu), 6);
    const auto& items = ppc::user::findMenu(menu)->items;
    EXPECT_EQ(items[1].data, 0u);
    EXPECT_EQ(items[3].data, 1u);
    EXPECT_TRUE(items[3].ownerDrawn());
    EXPECT_EQ(items[0].text, u"Premier");
    EXPECT_TRUE(items[4].separator());
    EXPECT_TRUE(items[5].grayed());
    EXPECT_TRUE(DestroyMenu(menu));
}

TEST_F(MenuObjectsTest, SubmenusAreFoundAndDestroyedWithTheirMenu) {
    HMENU bar = CreateMenu();
    HMENU popup = CreatePopupMenu();
    AppendMenuW(popup, MF_STRING, 40016, u"Quitter");
    ASSERT_TRUE(AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), u"Menu"));
    EXPECT_EQ(GetSubMenu(bar, 0), popup);
    EXPECT_EQ(GetSubMenu(bar, 1), nullptr);
    EXPECT_EQ(GetSubMenu(popup, 0), nullptr) << "a command item has no submenu";
    EXPECT_TRUE(InsertMenuW(bar, 40016, MF_BYCOMMAND | MF_STRING, 40017, u"A propos"))
        << "by command, inside the submenu";
    EXPECT_EQ(ids(popup), (std::vector<UINT_PTR>{40017, 40016}));
    EXPECT_EQ(EnableMenuItem(bar, 40016, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(bar, 40016, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(bar, 12345, MF_BYCOMMAND | MF_GRAYED), -1);
    EXPECT_TRUE(DestroyMenu(bar));
    EXPECT_EQ(GetMenuItemCount(popup), -1) << "the submenu went with its menu";
}

struct MenuFailure {
    const char* what;
    std::function<BOOL()> call;
    DWORD error;
};

TEST_F(MenuObjectsTest, FailuresAnswerFalseWithTheirError) {
    HMENU stale = CreatePopupMenu();
    DestroyMenu(stale);
    HMENU menu = CreatePopupMenu();
    const MenuFailure cases[] = {
        {"insert into a stale menu", [&] { return InsertMenuW(stale, 0, MF_BYPOSITION, 1, u"x"); },
         ERROR_INVALID_MENU_HANDLE},
        {"insert before a missing command", [&] { return InsertMenuW(menu, 5, MF_BYCOMMAND, 1, u"x"); },
         ERROR_MENU_ITEM_NOT_FOUND},
        {"a stale submenu", [&] { return AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(stale), u"x"); },
         ERROR_INVALID_MENU_HANDLE},
        {"destroy twice", [&] { return DestroyMenu(stale); }, ERROR_INVALID_MENU_HANDLE},
        {"count of a stale menu", [&] { return GetMenuItemCount(stale) == -1 ? FALSE : TRUE; },
         ERROR_INVALID_MENU_HANDLE},
        {"track a stale menu", [&] { return TrackPopupMenuEx(stale, TPM_RETURNCMD, 0, 0, nullptr, nullptr); },
         ERROR_INVALID_MENU_HANDLE},
        {"track without an owner", [&] { return TrackPopupMenuEx(menu, TPM_RETURNCMD, 0, 0, nullptr, nullptr); },
         ERROR_INVALID_WINDOW_HANDLE},
    };
    for (const MenuFailure& c : cases) {
        SetLastError(0);
        EXPECT_FALSE(c.call()) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
}

TEST_F(MenuObjectsTest, FaultPointsOfTheMenuCalls) {
    HMENU menu = CreatePopupMenu();
    ASSERT_TRUE(ppc::faults::configure("CreatePopupMenu=14;InsertMenuW#2=8"));
    SetLastError(0);
    EXPECT_EQ(CreatePopupMenu(), nullptr);
    EXPECT_EQ(GetLastError(), 14u);
    EXPECT_TRUE(InsertMenuW(menu, 0xFFFFFFFF, MF_BYPOSITION | MF_OWNERDRAW, 100, nullptr));
    EXPECT_FALSE(InsertMenuW(menu, 0xFFFFFFFF, MF_BYPOSITION | MF_OWNERDRAW, 101, nullptr));
    EXPECT_EQ(GetLastError(), 8u);
    EXPECT_TRUE(InsertMenuW(menu, 0xFFFFFFFF, MF_BYPOSITION | MF_OWNERDRAW, 102, nullptr));
    EXPECT_EQ(GetMenuItemCount(menu), 2);
}

// A MENU resource as the resource compiler writes it.
class MenuBytes {
public:
    explicit MenuBytes(bool withHeader = true) {
        if (withHeader) words({0, 0});
    }
    MenuBytes& popup(std::u16string_view text, bool last = false) {
        words({static_cast<std::uint16_t>(MF_POPUP | (last ? MF_END : 0))});
        return string(text);
    }
    MenuBytes& item(std::uint16_t id, std::u16string_view text, std::uint16_t flags = 0) {
        words({flags, id});
        return string(text);
    }
    MenuBytes& words(std::initializer_list<std::uint16_t> values) {
        for (std::uint16_t v : values) testing_support::putWord(bytes, v);
        return *this;
    }
    MenuBytes& string(std::u16string_view text) {
        for (char16_t c : text) words({static_cast<std::uint16_t>(c)});
        return words({0});
    }
    std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> gameMenu() {
    return MenuBytes()
        .popup(u"Menu", true)
        .item(40019, u"Nouvelle partie")
        .item(40018, u"&Options")
        .item(40017, u"A propos de Vornik", MF_GRAYED)
        .item(0, u"")
        .item(40016, u"Quitter", MF_END)
        .bytes;
}

TEST_F(MenuObjectsTest, ReadsAMenuTemplate) {
    std::vector<MenuTemplateItem> items;
    ASSERT_TRUE(ppc::user::parseMenuTemplate(gameMenu(), &items));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].popup);
    EXPECT_EQ(items[0].text, u"Menu");
    const auto& inner = items[0].children;
    ASSERT_EQ(inner.size(), 5u);
    EXPECT_EQ(inner[0].id, 40019);
    EXPECT_EQ(inner[1].text, u"&Options");
    EXPECT_EQ(inner[2].flags, MF_GRAYED);
    EXPECT_TRUE(inner[3].separator);
    EXPECT_EQ(inner[4].id, 40016);
    EXPECT_EQ(inner[4].flags, 0) << "MF_END is the reader's, not the item's";
}

// The layer's choice: the extended MENUEX form is refused (the program has none), as is a template with no last item
// or nested too deep.
TEST_F(MenuObjectsTest, RefusesEveryTruncationAndMalformedTemplate) {
    const std::vector<std::uint8_t> whole = gameMenu();
    for (std::size_t length = 0; length < whole.size(); ++length) {
        std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        std::vector<MenuTemplateItem> items;
        EXPECT_FALSE(ppc::user::parseMenuTemplate(cut, &items)) << "cut at " << length;
    }
    struct Bad {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    MenuBytes deep;
    for (int i = 0; i < 40; ++i) deep.popup(u"p", true);
    // clang-format off
    const Bad cases[] = {
        {"extended template",          MenuBytes(false).words({1, 4, 0, 0}).bytes},
        {"header offset past the end", MenuBytes(false).words({0, 200}).bytes},
        {"no item marked as the last", MenuBytes().item(1, u"a").item(2, u"b").bytes},
        {"popups nested without end",  deep.bytes},
    };
    // clang-format on
    for (const Bad& c : cases) {
        std::vector<MenuTemplateItem> items;
        EXPECT_FALSE(ppc::user::parseMenuTemplate(c.bytes, &items)) << c.what;
    }
}

// A .res image holding one MENU resource 400.
std::vector<unsigned char> resWithMenu(const std::vector<std::uint8_t>& menu) {
    std::vector<unsigned char> res;
    auto dword = [&](std::uint32_t v) { testing_support::putDword(res, v); };
    auto word = [&](std::uint16_t v) { testing_support::putWord(res, v); };
    auto header = [&](std::uint32_t size, std::uint16_t type, std::uint16_t name) {
        dword(size);
        dword(32);
        word(0xFFFF);
        word(type);
        word(0xFFFF);
        word(name);
        dword(0);
        word(type ? 0x1030 : 0);
        word(type ? 0x040C : 0);
        dword(0);
        dword(0);
    };
    header(0, 0, 0);
    header(static_cast<std::uint32_t>(menu.size()), 4, 400);
    res.insert(res.end(), menu.begin(), menu.end());
    while (res.size() % 4) res.push_back(0);
    return res;
}

TEST_F(MenuObjectsTest, LoadMenuBuildsTheMenuFromTheResource) {
    const std::vector<unsigned char> res = resWithMenu(gameMenu());
    HINSTANCE module = ppc::resources::openModule(res);
    ASSERT_NE(module, nullptr);
    HMENU bar = LoadMenuW(module, MAKEINTRESOURCEW(400));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GetMenuItemCount(bar), 1);
    HMENU popup = GetSubMenu(bar, 0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(ids(popup), (std::vector<UINT_PTR>{40019, 40018, 40017, 0, 40016}));
    EXPECT_TRUE(ppc::user::findMenu(popup)->items[2].grayed());
    EXPECT_TRUE(ppc::user::findMenu(popup)->items[3].separator());
    SetLastError(0);
    EXPECT_EQ(LoadMenuW(module, MAKEINTRESOURCEW(401)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    DestroyMenu(bar);
    ppc::resources::closeModule(module);
}

}  // namespace

}  // namespace user_testing
