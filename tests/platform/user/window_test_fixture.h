// A fixture for the window layer's tests: a headless screen fed by a script, and windows that log.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "display/display.h"

namespace user_testing {

// A window procedure's override: answers a result to stop the default handling.
using Override = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

class WindowLayerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Resets the window layer and its log between two cases of one test, the class registered again.
    void restartLayer();

    // Opens the headless screen with `script` as its input (its end is a close request).
    void openScreen(std::vector<ppc::display::ScriptCommand> script = {});

    // A window of the logging class. Its name is what the log calls it. The first top-level one
    // is the main window; its WM_DESTROY posts the quit message.
    HWND makeWindow(const std::string& name, DWORD style, int x, int y, int width, int height, HWND parent = nullptr,
                    DWORD exStyle = 0, HMENU id = nullptr);
    // Gives the logging procedure a say before DefWindowProcW, for every window.
    void overrideMessages(Override override);

    // GetMessageW, TranslateMessage and DispatchMessageW until the quit message.
    void runMessageLoop();
    // Dispatches what is pending (posted, input already queued, paint) without waiting for input.
    void pumpPending();

    // The log as "name MESSAGE" lines, only for the messages in `which` (all when empty).
    std::vector<std::string> logged(const std::set<UINT>& which = {}) const;
    void clearLog();
    std::string nameOf(HWND window) const;

    // A screen pixel as 0x00RRGGBB.
    static std::uint32_t screenPixel(int x, int y);
};

// The name of a message as the log writes it ("WM_PAINT", or the number in hex).
std::string messageName(UINT message);

// A colour as a screen pixel (0x00RRGGBB).
constexpr std::uint32_t pixel(int r, int g, int b) {
    return static_cast<std::uint32_t>((r << 16) | (g << 8) | b);
}

// Whether a push button shows the default's two-pixel frame: the frame's second column is black
// only then.
bool drawnAsDefaultButton(HWND button);

}  // namespace user_testing
