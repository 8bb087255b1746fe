// A fixture for the shell's and the command bar's tests: a headless screen with the chrome, and
// windows that note what reaches them.
#pragma once

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "display/display.h"

namespace shell_testing {

// Faults a test sets are cleared when it ends.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the headless screen with `script` as its input, and puts up the chrome.
    void openScreen(std::vector<ppc::display::ScriptCommand> script = {});

    // A window of the noting class, called `name` in the notes. WS_POPUP windows are top-level.
    HWND makeWindow(const std::string& name, DWORD style, int x, int y, int width, int height, HWND parent = nullptr,
                    DWORD exStyle = 0);

    // What reached the noting windows, as "name MESSAGE detail": WM_COMMAND with its identifier,
    // its notification and whether lParam was a window, WM_CHAR with the character, WM_KEYDOWN and
    // WM_KEYUP with the key, WM_SETTINGCHANGE with wParam, WM_SIZE with the size.
    std::vector<std::string> notes(const std::set<UINT>& which = {}) const;
    void clearNotes();

    // Dispatches what is pending, paints included, without waiting for input.
    void pump();
    // GetMessageW and DispatchMessageW until the quit message (the script's end posts it).
    void runUntilQuit();

    static std::uint32_t screenPixel(int x, int y);
    static RECT windowRect(HWND window);
};

constexpr std::uint32_t pixel(int r, int g, int b) {
    return static_cast<std::uint32_t>((r << 16) | (g << 8) | b);
}
std::uint32_t sysColour(int index);

// "left,top,right,bottom", for readable comparisons.
std::string rectText(const RECT& rect);

}  // namespace shell_testing
