// Two runs of programs in one process, as the tests and fuzzers make them: nothing a run made
// reaches the next.
// Sources: the layer's own: its start-up, settings and exit codes, which no call of the device describes.
#include <gtest/gtest.h>

#include <filesystem>

#include <aygshell.h>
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
    // clang-format off
    const struct {
        const char* kind;
        const void* first;
        const void* second;
        bool refused;
    } handles[] = {
        {"brush", g_first.brush, g_second.brush, g_refusals.brush == FALSE},
        {"pen",   g_first.pen,   g_second.pen,   g_refusals.pen == FALSE},
        {"menu",  g_first.menu,  g_second.menu,  g_refusals.menu == FALSE},
        {"icon",  g_first.icon,  g_second.icon,  g_refusals.icon == FALSE},
        {"file",  g_first.file,  g_second.file,  g_refusals.file == FALSE},
        {"key",   g_first.key,   g_second.key,   g_refusals.key != ERROR_SUCCESS},
    };
    // clang-format on
    for (const auto& handle : handles) {
        SCOPED_TRACE(handle.kind);
        ASSERT_NE(handle.first, nullptr);
        ASSERT_NE(handle.second, nullptr);
        EXPECT_NE(handle.first, handle.second) << "the second run's handle is the first's";
        EXPECT_TRUE(handle.refused) << "the first run's handle reached the second's object";
    }
}

// What a run leaves behind of each area's state, and how the next run sees whether it is still there.
struct LeftState {
    const char* what;
    void (*leave)(HWND window);
    bool (*gone)();
};

constexpr DWORD kLeftError = 0xE0001234;
constexpr UINT kLeftMessage = WM_APP + 7;
constexpr WCHAR kLeftClass[] = u"LeftBehind";
ATOM g_firstAtom = 0;

LRESULT CALLBACK leftProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

ATOM registerLeftClass() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = leftProc;
    windowClass.lpszClassName = kLeftClass;
    return RegisterClassW(&windowClass);
}

// Every message waiting, up to the first WM_PAINT (which comes after all of them); true when none
// is the one left or a quit.
bool noneOfTheLeftMessages() {
    MSG message{};
    for (int taken = 0; taken < 100 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++taken) {
        if (message.message == WM_PAINT) break;
        if (message.message == kLeftMessage || message.message == WM_QUIT) return false;
    }
    return true;
}

void raiseInputPanel() {
    SIPINFO info{};
    info.cbSize = sizeof info;
    info.fdwFlags = SIPF_ON;
    SHSipInfo(SPI_SETSIPINFO, 0, &info, 0);
}

bool inputPanelOff() {
    SIPINFO info{};
    info.cbSize = sizeof info;
    return SHSipInfo(SPI_GETSIPINFO, 0, &info, 0) && !(info.fdwFlags & SIPF_ON);
}

// The last error first: the others' calls may set it.
const LeftState kLeftStates[] = {
    {"the last error (kernel)", [](HWND) { SetLastError(kLeftError); }, [] { return GetLastError() == ERROR_SUCCESS; }},
    {"a key of the hive (registry), its user.reg gone",
     [](HWND) {
         HKEY key = nullptr;
         RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Left", 0, nullptr, 0, 0, nullptr, &key, nullptr);
         RegCloseKey(key);
     },
     [] {
         HKEY key = nullptr;
         return RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Left", 0, 0, &key) != ERROR_SUCCESS;
     }},
    {"a class and the atoms given out (user)", [](HWND) {}, [] { return registerLeftClass() == g_firstAtom; }},
    {"the active window and the focus (user)", [](HWND window) { SetFocus(window); },
     [] { return GetActiveWindow() == nullptr && GetFocus() == nullptr; }},
    {"the capture (user)", [](HWND window) { SetCapture(window); }, [] { return GetCapture() == nullptr; }},
    {"a posted message and a quit (user)",
     [](HWND window) {
         PostMessageW(window, kLeftMessage, 0, 0);
         PostQuitMessage(3);
     },
     noneOfTheLeftMessages},
    {"the input panel raised (shell)", [](HWND) { raiseInputPanel(); }, inputPanelOff},
};

bool g_gone[std::size(kLeftStates)] = {};

int WINAPI leavingRun(HINSTANCE, HINSTANCE, LPWSTR, int) {
    g_firstAtom = registerLeftClass();
    HWND window = CreateWindowExW(0, kLeftClass, u"Left", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    for (const LeftState& state : kLeftStates) state.leave(window);
    return 0;
}

int WINAPI lookingRun(HINSTANCE, HINSTANCE, LPWSTR, int) {
    for (std::size_t i = 0; i < std::size(kLeftStates); ++i) g_gone[i] = kLeftStates[i].gone();
    return 0;
}

TEST(TwoRuns, NothingThatARunLeftInAnAreaReachesTheNextRun) {
    testing_support::TempDir folder;
    ASSERT_EQ(testing_support::runHeadless(leavingRun, {}, folder / "device"), 0);
    ASSERT_NE(g_firstAtom, 0);
    std::filesystem::remove(folder / "device" / "user.reg");
    ASSERT_EQ(testing_support::runHeadless(lookingRun, {}, folder / "device"), 0);
    for (std::size_t i = 0; i < std::size(kLeftStates); ++i) {
        EXPECT_TRUE(g_gone[i]) << kLeftStates[i].what << " reached the second run";
    }
}

}  // namespace
