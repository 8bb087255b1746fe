// Two runs of programs in one process, as the tests and fuzzers make them: nothing a run made
// reaches the next.
#include <gtest/gtest.h>

#include <windows.h>

#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace {

// One handle of each kind a program makes, left open at its end for the tear-down.
struct Made {
    HBRUSH brush = nullptr;
    HPEN pen = nullptr;
    HMENU menu = nullptr;
    HICON icon = nullptr;
    HANDLE file = INVALID_HANDLE_VALUE;
    HKEY key = nullptr;
};

Made makeOneOfEach() {
    Made made;
    made.brush = CreateSolidBrush(RGB(1, 2, 3));
    made.pen = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
    made.menu = CreatePopupMenu();
    made.icon = LoadIconW(nullptr, IDI_HAND);
    made.file = CreateFileW(u"\\made.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Made", 0, nullptr, 0, 0, nullptr, &made.key, nullptr);
    return made;
}

// What a call on each handle of the first run answered in the second.
struct Refusals {
    BOOL brush = TRUE;
    BOOL pen = TRUE;
    BOOL menu = TRUE;
    BOOL icon = TRUE;
    BOOL file = TRUE;
    LONG key = ERROR_SUCCESS;
};

Made g_first;
Made g_second;
Refusals g_refusals;

int WINAPI firstRun(HINSTANCE, HINSTANCE, LPWSTR, int) {
    g_first = makeOneOfEach();
    return 0;
}

int WINAPI secondRun(HINSTANCE, HINSTANCE, LPWSTR, int) {
    // Made first, so that each kind has an object of this run where the first run's was.
    g_second = makeOneOfEach();
    g_refusals.brush = DeleteObject(g_first.brush);
    g_refusals.pen = DeleteObject(g_first.pen);
    g_refusals.menu = DestroyMenu(g_first.menu);
    g_refusals.icon = DestroyIcon(g_first.icon);
    g_refusals.file = CloseHandle(g_first.file);
    g_refusals.key = RegCloseKey(g_first.key);
    return 0;
}

TEST(TwoRuns, AHandleOfTheFirstRunIsRefusedInTheSecondWhereTheSecondMadeOneOfItsKind) {
    testing_support::TempDir folder;
    ASSERT_EQ(testing_support::runHeadless(firstRun, {}, folder / "device"), 0);
    ASSERT_EQ(testing_support::runHeadless(secondRun, {}, folder / "device"), 0);
    const struct {
        const char* kind;
        const void* first;
        const void* second;
        bool refused;
    } handles[] = {
        {"brush", g_first.brush, g_second.brush, g_refusals.brush == FALSE},
        {"pen", g_first.pen, g_second.pen, g_refusals.pen == FALSE},
        {"menu", g_first.menu, g_second.menu, g_refusals.menu == FALSE},
        {"icon", g_first.icon, g_second.icon, g_refusals.icon == FALSE},
        {"file", g_first.file, g_second.file, g_refusals.file == FALSE},
        {"key", g_first.key, g_second.key, g_refusals.key != ERROR_SUCCESS},
    };
    for (const auto& handle : handles) {
        SCOPED_TRACE(handle.kind);
        ASSERT_NE(handle.first, nullptr);
        ASSERT_NE(handle.second, nullptr);
        EXPECT_NE(handle.first, handle.second) << "the second run's handle is the first's";
        EXPECT_TRUE(handle.refused) << "the first run's handle reached the second's object";
    }
}

}  // namespace
