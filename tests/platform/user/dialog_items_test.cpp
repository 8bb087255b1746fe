// The dialog item calls: controls by id, their text and numbers, tab order, dialog units, bad handles.
// Sources: documented behaviour, unless a test says otherwise; an error code that the call's documentation does not
// name is the layer's choice, the system code that means that failure.
#include <gtest/gtest.h>

#include <windows.h>

#include "core/utf.h"
#include "dialog_program_ids.h"
#include "dialog_test_fixture.h"
#include "resources/module.h"
#include "user/dialog_template.h"

namespace dialog_testing {

namespace {

using namespace ppc::display;

constexpr int kField = 40;
constexpr int kOther = 41;

DialogShape twoFields() {
    DialogShape shape;
    ItemShape label;
    label.id = 0xFFFF;  // IDC_STATIC as the resource compiler writes it
    label.title = std::u16string(u"Couleurs");
    shape.items = {label, editItem(kField, 40, 4), editItem(kOther, 40, 20)};
    return shape;
}

class DialogItemsTest : public DialogTest {
protected:
    // Runs `checks` inside a running dialog, which the end of the script then closes.
    void inside(const std::function<void(HWND)>& checks, DialogShape shape = twoFields()) {
        bool ran = false;
        runDialog(shape, {call([&] {
                      checks(dialog());
                      ran = true;
                  })});
        EXPECT_TRUE(ran);
    }
};

// Documented: leading spaces are skipped, a number out of range is 0 and not translated. The layer's choice: anything
// after the digits, a '+' or a '-' on an unsigned read is no number, with ERROR_INVALID_DATA.
TEST_F(DialogItemsTest, GetDlgItemIntReadsAWholeNumberOrSaysItCouldNot) {
    struct Case {
        const char16_t* text;
        BOOL isSigned;
        UINT value;
        BOOL translated;
    };
    // clang-format off
    const Case cases[] = {
        {u"7",           FALSE, 7,                     TRUE},
        {u"007",         FALSE, 7,                     TRUE},
        {u"   42",       FALSE, 42,                    TRUE},
        {u"",            FALSE, 0,                     FALSE},
        {u"   ",         FALSE, 0,                     FALSE},
        {u"abc",         FALSE, 0,                     FALSE},
        {u"12ab",        FALSE, 0,                     FALSE},
        {u"12 ",         FALSE, 0,                     FALSE},
        {u"-5",          FALSE, 0,                     FALSE},
        {u"-5",          TRUE,  static_cast<UINT>(-5), TRUE},
        {u"  -0",        TRUE,  0,                     TRUE},
        {u"+5",          TRUE,  0,                     FALSE},
        {u"4294967295",  FALSE, 4294967295u,           TRUE},
        {u"4294967296",  FALSE, 0,                     FALSE},
        {u"2147483647",  TRUE,  2147483647u,           TRUE},
        {u"2147483648",  TRUE,  0,                     FALSE},
        {u"-2147483648", TRUE,  0x80000000u,           TRUE},
    };
    // clang-format on
    inside([&](HWND dialog) {
        for (const Case& c : cases) {
            ASSERT_TRUE(SetDlgItemTextW(dialog, kField, c.text));
            BOOL translated = -1;
            SetLastError(0);
            EXPECT_EQ(GetDlgItemInt(dialog, kField, &translated, c.isSigned), c.value) << ppc::toUtf8(c.text);
            EXPECT_EQ(translated, c.translated) << ppc::toUtf8(c.text);
            if (!c.translated) {
                EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA)) << ppc::toUtf8(c.text);
            }
            EXPECT_EQ(GetDlgItemInt(dialog, kField, nullptr, c.isSigned), c.value) << "without the flag";
        }
    });
}

TEST_F(DialogItemsTest, SetDlgItemIntWritesTheNumber) {
    struct Case {
        UINT value;
        BOOL isSigned;
        const char16_t* text;
    };
    // clang-format off
    const Case cases[] = {
        {0,                      FALSE, u"0"},
        {9,                      FALSE, u"9"},
        {4294967295u,            FALSE, u"4294967295"},
        {static_cast<UINT>(-12), TRUE,  u"-12"},
        {0x80000000u,            TRUE,  u"-2147483648"},
    };
    // clang-format on
    inside([&](HWND dialog) {
        for (const Case& c : cases) {
            EXPECT_TRUE(SetDlgItemInt(dialog, kField, c.value, c.isSigned));
            WCHAR text[16] = {};
            EXPECT_EQ(GetDlgItemTextW(dialog, kField, text, 16), std::char_traits<char16_t>::length(c.text));
            EXPECT_EQ(std::u16string(text), c.text);
        }
    });
}

// Documented: the text cut to the buffer and terminated. The program's need: -1 (IDC_STATIC) finds the 0xFFFF that the
// resource compiler writes.
TEST_F(DialogItemsTest, ControlsAreFoundByTheirId) {
    inside([&](HWND dialog) {
        HWND field = GetDlgItem(dialog, kField);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(GetParent(field), dialog);
        EXPECT_EQ(GetDlgCtrlID(field), kField);
        EXPECT_NE(GetDlgItem(dialog, IDC_STATIC), nullptr) << "-1 finds the 16-bit 0xFFFF";
        EXPECT_EQ(GetDlgCtrlID(GetDlgItem(dialog, IDC_STATIC)), 0xFFFF);
        EXPECT_EQ(SendDlgItemMessageW(dialog, kField, WM_GETTEXTLENGTH, 0, 0), 0);
        EXPECT_TRUE(SetDlgItemTextW(dialog, kOther, u"été"));
        WCHAR shortBuffer[3] = {u'x', u'x', u'x'};
        EXPECT_EQ(GetDlgItemTextW(dialog, kOther, shortBuffer, 3), 2u) << "cut to the buffer, terminated";
        EXPECT_EQ(std::u16string(shortBuffer), u"ét");
    });
}

TEST_F(DialogItemsTest, CallsOnAMissingControlOrABadHandleFailWithTheirError) {
    HWND gone = nullptr;
    inside([&](HWND dialog) {
        gone = CreateWindowExW(0, u"STATIC", u"", WS_CHILD, 0, 0, 1, 1, dialog, nullptr, nullptr, nullptr);
        DestroyWindow(gone);
        WCHAR text[4] = {u'x', 0, 0, 0};
        BOOL translated = TRUE;
        struct Case {
            const char* what;
            std::function<bool()> call;
            DWORD error;
        };
        const Case cases[] = {
            {"GetDlgItem, no such id", [&] { return GetDlgItem(dialog, 999) != nullptr; }, ERROR_CONTROL_ID_NOT_FOUND},
            {"GetDlgItem, a stale dialog", [&] { return GetDlgItem(gone, kField) != nullptr; },
             ERROR_INVALID_WINDOW_HANDLE},
            {"SetDlgItemTextW", [&] { return SetDlgItemTextW(dialog, 999, u"a") != FALSE; },
             ERROR_CONTROL_ID_NOT_FOUND},
            {"SetDlgItemInt", [&] { return SetDlgItemInt(dialog, 999, 1, FALSE) != FALSE; },
             ERROR_CONTROL_ID_NOT_FOUND},
            {"GetDlgItemTextW", [&] { return GetDlgItemTextW(dialog, 999, text, 4) != 0 || text[0] != 0; },
             ERROR_CONTROL_ID_NOT_FOUND},
            {"GetDlgItemTextW, no buffer", [&] { return GetDlgItemTextW(dialog, kField, nullptr, 4) != 0; },
             ERROR_INVALID_PARAMETER},
            {"GetDlgItemInt", [&] { return GetDlgItemInt(dialog, 999, &translated, FALSE) != 0 || translated; },
             ERROR_CONTROL_ID_NOT_FOUND},
            {"SendDlgItemMessageW", [&] { return SendDlgItemMessageW(dialog, 999, WM_GETTEXTLENGTH, 0, 0) != 0; },
             ERROR_CONTROL_ID_NOT_FOUND},
            {"GetDlgCtrlID, a stale window", [&] { return GetDlgCtrlID(gone) != 0; }, ERROR_INVALID_WINDOW_HANDLE},
            {"MapDialogRect, no dialog",
             [&] {
                 RECT r{};
                 return MapDialogRect(GetDlgItem(dialog, kField), &r) != FALSE;
             },
             ERROR_WINDOW_NOT_DIALOG},
            {"MapDialogRect, no rectangle", [&] { return MapDialogRect(dialog, nullptr) != FALSE; },
             ERROR_INVALID_PARAMETER},
            {"GetNextDlgTabItem, a control of another window",
             [&] {
                 return GetNextDlgTabItem(GetDlgItem(dialog, kField), GetDlgItem(dialog, kOther), FALSE) != nullptr;
             },
             ERROR_INVALID_PARAMETER},
            {"IsDialogMessageW, no message", [&] { return IsDialogMessageW(dialog, nullptr) != FALSE; },
             ERROR_INVALID_PARAMETER},
        };
        for (const Case& c : cases) {
            SetLastError(0);
            EXPECT_FALSE(c.call()) << c.what;
            EXPECT_EQ(GetLastError(), c.error) << c.what;
        }
    });
}

// Documented: the formula over the base units; 7 x 13 are the pinned face's.
TEST_F(DialogItemsTest, MapDialogRectUsesTheDialogsFont) {
    inside([&](HWND dialog) {
        RECT r{4, 8, 132, 74};
        ASSERT_TRUE(MapDialogRect(dialog, &r));
        // The pinned face's base units are 7 x 13.
        EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
                  (std::vector<LONG>{7, 13, MulDiv(132, 7, 4), MulDiv(74, 13, 8)}));
    });
}

TEST_F(DialogItemsTest, GetNextDlgTabItemWalksTheTabStopsBothWays) {
    DialogShape shape;
    ItemShape disabled = editItem(12, 4, 20, u"", WS_TABSTOP | WS_DISABLED);
    ItemShape noStop = editItem(13, 4, 36, u"", 0);
    shape.items = {editItem(11, 4, 4), disabled, noStop, editItem(14, 4, 52)};
    inside(
        [&](HWND dialog) {
            auto id = [](HWND control) { return control ? GetDlgCtrlID(control) : 0; };
            struct Case {
                int from;  // 0: no control
                BOOL previous;
                int expected;
            };
            // clang-format off
            const Case cases[] = {
                { 0, FALSE, 11},
                { 0, TRUE,  14},
                {11, FALSE, 14},
                {14, FALSE, 11},
                {14, TRUE,  11},
                {11, TRUE,  14},
                {13, FALSE, 14},
                {12, TRUE,  11},
            };
            // clang-format on
            for (const Case& c : cases) {
                HWND from = c.from ? GetDlgItem(dialog, c.from) : nullptr;
                EXPECT_EQ(id(GetNextDlgTabItem(dialog, from, c.previous)), c.expected)
                    << c.from << (c.previous ? " back" : "");
            }
        },
        shape);
}

TEST_F(DialogItemsTest, IsDialogMessageTakesOnlyTheDialogsOwnMessages) {
    openScreen({call([&] {
        HWND other = makeWindow("other", WS_POPUP | WS_VISIBLE, 0, 200, 50, 50);
        MSG forOther{other, WM_KEYDOWN, VK_TAB, 0, 0, {}};
        EXPECT_FALSE(IsDialogMessageW(dialog(), &forOther));
        MSG tab{item(kField), WM_KEYDOWN, VK_TAB, 0, 0, {}};
        EXPECT_TRUE(IsDialogMessageW(dialog(), &tab));
        EXPECT_EQ(GetFocus(), item(kOther)) << "the dialog's Tab handled";
        MSG typed{item(kOther), WM_CHAR, u'5', 0, 0, {}};
        EXPECT_TRUE(IsDialogMessageW(dialog(), &typed)) << "dispatched to the field";
        EXPECT_EQ(GetDlgItemInt(dialog(), kOther, nullptr, FALSE), 5u);
    })});
    runDialog(twoFields(), {});
}

// The extended form, as the resource compiler writes DIALOGEX: DWORD ids, the font's weight and
// italic flag, the caption; and such a dialog runs like any other.
TEST_F(DialogItemsTest, TheExtendedFormReadsAndRuns) {
    HMODULE module = ppc::resources::mainModule();
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(IDD_EXTENDED), RT_DIALOG);
    ASSERT_NE(resource, nullptr);
    const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(module, resource)));
    ppc::user::DialogTemplate read;
    ASSERT_TRUE(ppc::user::readDialogTemplate({bytes, SizeofResource(module, resource)}, &read));
    EXPECT_TRUE(read.extended);
    EXPECT_EQ(read.style & ~static_cast<DWORD>(WS_CAPTION), static_cast<DWORD>(WS_POPUP | DS_SETFONT));
    EXPECT_EQ(read.title.text, u"Étendu");
    EXPECT_EQ(read.pointSize, 9);
    EXPECT_EQ(read.weight, 700);
    EXPECT_TRUE(read.italic);
    EXPECT_EQ(read.faceName, u"Tahoma");
    ASSERT_EQ(read.items.size(), 2u);
    EXPECT_EQ(read.items[0].id, static_cast<DWORD>(IDC_NOTE));
    EXPECT_EQ(read.items[0].style & SS_TYPEMASK, static_cast<DWORD>(SS_CENTER));
    EXPECT_EQ((std::vector<short>{read.items[1].place.x, read.items[1].place.y, read.items[1].place.cx,
                                  read.items[1].place.cy}),
              (std::vector<short>{30, 20, 40, 14}));

    std::u16string title(16, u'\0');
    openScreen(
        {call([&] { title.resize(static_cast<std::size_t>(GetWindowTextW(GetActiveWindow(), title.data(), 16))); }),
         press(u"OK")});
    EXPECT_EQ(DialogBoxIndirectParamW(
                  module, reinterpret_cast<LPCDLGTEMPLATEW>(bytes), nullptr,
                  [](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> BOOL {
                      if (message != WM_COMMAND || LOWORD(wParam) != IDOK) return FALSE;
                      EndDialog(dialog, IDOK);
                      return TRUE;
                  },
                  0),
              IDOK);
    EXPECT_EQ(title, u"Étendu") << "the caption is the dialog's text";
}

}  // namespace

}  // namespace dialog_testing
