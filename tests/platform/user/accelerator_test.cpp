// Keyboard accelerators: the resource's form, the calls' answers, and what a translated key becomes.
// Sources: documented behaviour, unless a test says otherwise; an error code that the call's documentation does not
// name is the layer's choice, the system code that means that failure.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "accelerator_test_ids.h"
#include "resources/module.h"
#include "support/case_names.h"
#include "support/le_bytes.h"
#include "user/accelerators.h"
#include "window_test_fixture.h"

extern "C" const unsigned char* vornik_accelerator_test_resources(std::size_t* size);

namespace user_testing {

namespace {

using namespace ppc::display;
using Lines = std::vector<std::string>;

// The test table as the resource compiler wrote it, in a module of its own.
HINSTANCE openTestModule() {
    std::size_t size = 0;
    const unsigned char* bytes = vornik_accelerator_test_resources(&size);
    return ppc::resources::openModule({bytes, size});
}

std::string described(const std::vector<ACCEL>& entries) {
    std::string text;
    for (const ACCEL& entry : entries) {
        text += (text.empty() ? "" : " ") + std::to_string(entry.fVirt) + "/" + std::to_string(entry.key) + "/" +
                std::to_string(entry.cmd);
    }
    return text;
}

// One 8-byte entry of the resource: flags, key, command, padding.
std::vector<std::uint8_t> entry(unsigned flags, unsigned key, unsigned command) {
    return testing_support::wordBytes({flags, key, command, 0});
}

std::vector<std::uint8_t> joined(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> bytes;
    for (const auto& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

struct ResourceCase {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* entries;  // nullptr: refused
};

// Documented: the resource's entries end with the one marked 0x80. The layer's choice: without a mark, what the data
// holds; a partial entry is left out.
TEST(AcceleratorResource, EntriesRunToTheOneMarkedLastOrToTheEndOfTheData) {
    const ResourceCase cases[] = {
        {"one entry marked last", entry(0x89, 'N', 40019), "9/78/40019"},
        {"the mark ends the table", joined({entry(0x09, 'N', 1), entry(0x81, 'Q', 2), entry(0x01, 'X', 3)}),
         "9/78/1 1/81/2"},
        {"without a mark, what the length holds", joined({entry(0x09, 'N', 1), entry(0x10, 'q', 2)}),
         "9/78/1 16/113/2"},
        {"a partial entry after a whole one is left", joined({entry(0x01, 0x7A, 5), {1, 2, 3}}), "1/122/5"},
        {"less than one entry", {0x89, 0, 'N', 0, 1, 0, 0}, nullptr},
        {"nothing", {}, nullptr},
    };
    for (const ResourceCase& c : cases) {
        std::vector<ACCEL> read{{1, 2, 3}};
        const bool parsed = ppc::user::parseAcceleratorResource(c.bytes, &read);
        EXPECT_EQ(parsed, c.entries != nullptr) << c.what;
        EXPECT_EQ(described(read), c.entries ? c.entries : "1/2/3") << c.what << ": a refusal leaves the output";
    }
}

class AcceleratorCalls : public WindowLayerTest {};

TEST_F(AcceleratorCalls, AnswerAndErrorOfEachCall) {
    openScreen();
    HWND main = makeWindow("main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    HINSTANCE module = openTestModule();
    ASSERT_NE(module, nullptr);
    ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'N', 7}};
    HACCEL created = CreateAcceleratorTableW(entries, 1);
    HACCEL destroyed = CreateAcceleratorTableW(entries, 1);
    ASSERT_TRUE(created && destroyed);
    ASSERT_TRUE(DestroyAcceleratorTable(destroyed));
    HMENU menu = CreatePopupMenu();
    MSG keyDown{main, WM_KEYDOWN, 'N', 1, 0, {}};
    MSG keyUp{main, WM_KEYUP, 'N', 1, 0, {}};

    // Each call fails, and says why.
    struct Case {
        const char* call;
        std::function<bool()> succeeds;
        DWORD error;
    };
    const Case cases[] = {
        {"CreateAcceleratorTableW without entries", [&] { return CreateAcceleratorTableW(nullptr, 1) != nullptr; },
         ERROR_INVALID_PARAMETER},
        {"CreateAcceleratorTableW of no entry", [&] { return CreateAcceleratorTableW(entries, 0) != nullptr; },
         ERROR_INVALID_PARAMETER},
        {"CreateAcceleratorTableW of -1 entries", [&] { return CreateAcceleratorTableW(entries, -1) != nullptr; },
         ERROR_INVALID_PARAMETER},
        {"DestroyAcceleratorTable of null", [&] { return DestroyAcceleratorTable(nullptr) != FALSE; },
         ERROR_INVALID_ACCEL_HANDLE},
        {"DestroyAcceleratorTable twice", [&] { return DestroyAcceleratorTable(destroyed) != FALSE; },
         ERROR_INVALID_ACCEL_HANDLE},
        {"DestroyAcceleratorTable of a menu",
         [&] { return DestroyAcceleratorTable(reinterpret_cast<HACCEL>(menu)) != FALSE; }, ERROR_INVALID_ACCEL_HANDLE},
        {"TranslateAcceleratorW with a destroyed table",
         [&] { return TranslateAcceleratorW(main, destroyed, &keyDown) != 0; }, ERROR_INVALID_ACCEL_HANDLE},
        {"TranslateAcceleratorW without a message", [&] { return TranslateAcceleratorW(main, created, nullptr) != 0; },
         ERROR_INVALID_PARAMETER},
        {"TranslateAcceleratorW for no window", [&] { return TranslateAcceleratorW(nullptr, created, &keyDown) != 0; },
         ERROR_INVALID_WINDOW_HANDLE},
        {"TranslateAcceleratorW for a menu's handle",
         [&] { return TranslateAcceleratorW(reinterpret_cast<HWND>(menu), created, &keyDown) != 0; },
         ERROR_INVALID_WINDOW_HANDLE},
        {"LoadAcceleratorsW of a missing name",
         [&] { return LoadAcceleratorsW(module, MAKEINTRESOURCEW(99)) != nullptr; }, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"LoadAcceleratorsW from no module",
         [&] { return LoadAcceleratorsW(reinterpret_cast<HINSTANCE>(menu), MAKEINTRESOURCEW(IDR_KEYS)) != nullptr; },
         ERROR_INVALID_HANDLE},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_FALSE(c.succeeds()) << c.call;
        EXPECT_EQ(GetLastError(), c.error) << c.call;
    }
    EXPECT_EQ(TranslateAcceleratorW(main, created, &keyUp), 0) << "a key up is never an accelerator";

    // A loaded table is the module's: the same handle each time, kept by DestroyAcceleratorTable,
    // gone with the module.
    HACCEL loaded = LoadAcceleratorsW(module, MAKEINTRESOURCEW(IDR_KEYS));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(LoadAcceleratorsW(module, MAKEINTRESOURCEW(IDR_KEYS)), loaded);
    EXPECT_TRUE(DestroyAcceleratorTable(loaded));
    EXPECT_TRUE(DestroyAcceleratorTable(created));
    ppc::resources::closeModule(module);
    EXPECT_FALSE(DestroyAcceleratorTable(loaded)) << "the module took its table with it";
    DestroyMenu(menu);
}

// One key, as the script gives it, through a loop that translates accelerators first.
struct KeyCase {
    const char* what;
    ScriptCommand input;
    Lines received;  // by the window, in order, with the command's two words or the key's code
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.what;
}

class Accelerators : public WindowLayerTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(Accelerators, TranslateTheKeysOfTheirTableIntoCommands) {
    // The compiled table, and the same entries made at run time: both translate alike.
    for (const bool fromResource : {true, false}) {
        openScreen({GetParam().input});
        HWND main = makeWindow("main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
        HINSTANCE module = openTestModule();
        HACCEL table = LoadAcceleratorsW(module, MAKEINTRESOURCEW(IDR_KEYS));
        ASSERT_NE(table, nullptr);
        if (!fromResource) {
            std::vector<ACCEL> entries(8);
            ASSERT_TRUE(ppc::user::parseAcceleratorResource(
                {static_cast<const std::uint8_t*>(LockResource(
                     LoadResource(module, FindResourceW(module, MAKEINTRESOURCEW(IDR_KEYS), RT_ACCELERATOR)))),
                 SizeofResource(module, FindResourceW(module, MAKEINTRESOURCEW(IDR_KEYS), RT_ACCELERATOR))},
                &entries));
            table = CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size()));
        }
        Lines received;
        overrideMessages([&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (window != main) return std::nullopt;
            if (message == WM_COMMAND) {
                received.push_back("WM_COMMAND " + std::to_string(LOWORD(wParam)) + " " +
                                   std::to_string(HIWORD(wParam)) + " " + std::to_string(lParam));
            } else if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR) {
                received.push_back(messageName(message) + " " + std::to_string(wParam));
            }
            return std::nullopt;
        });
        MSG message{};
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (TranslateAcceleratorW(main, table, &message)) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        EXPECT_EQ(received, GetParam().received) << (fromResource ? "loaded" : "created");
        if (!fromResource) DestroyAcceleratorTable(table);
        ppc::resources::closeModule(module);
        restartLayer();
        ppc::display::close();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Accelerators,
    testing::Values(
        KeyCase{"CtrlN", key('N', false, true), {"WM_COMMAND 101 1 0", "WM_KEYUP 78"}},
        KeyCase{"CtrlShiftN", key('N', true, true), {"WM_COMMAND 102 1 0", "WM_KEYUP 78"}},
        KeyCase{"NAloneIsAKeyAndItsLetter", key('N'), {"WM_KEYDOWN 78", "WM_CHAR 110", "WM_KEYUP 78"}},
        KeyCase{"ShiftNIsNotCtrlN", key('N', true), {"WM_KEYDOWN 78", "WM_CHAR 78", "WM_KEYUP 78"}},
        KeyCase{"F11", key(VK_F11), {"WM_COMMAND 103 1 0", "WM_KEYUP 122"}},
        KeyCase{"EnterTranslatedTypesNoCharacter", key(VK_RETURN), {"WM_COMMAND 104 1 0", "WM_KEYUP 13"}},
        KeyCase{"ACharacterEntryAnswersTheCharacterTyped", typeText(u"q"), {"WM_COMMAND 105 1 0"}},
        KeyCase{"CaseCountsForACharacterEntry", typeText(u"Q"), {"WM_CHAR 81"}},
        KeyCase{"AnAltEntryIsNoCommandWithCtrl", key('Q', false, true), {"WM_KEYDOWN 81", "WM_CHAR 17", "WM_KEYUP 81"}},
        KeyCase{"ADigitOutsideTheTable", key('4'), {"WM_KEYDOWN 52", "WM_CHAR 52", "WM_KEYUP 52"}}),
    testing_support::namedBy(&KeyCase::what));

}  // namespace

}  // namespace user_testing
