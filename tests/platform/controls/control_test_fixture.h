// A fixture for the controls' tests: a parent window that notes what its controls tell it.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

#include "window_test_fixture.h"

namespace control_testing {

// A parent window filling the work area (client (0, 0) is screen (0, 26)); each notification it
// receives is noted as a line: "WM_COMMAND 7 EN_CHANGE", "WM_NOTIFY 9 UDN_DELTAPOS 3 +1",
// "WM_VSCROLL SB_THUMBPOSITION 4", "WM_CTLCOLORSTATIC".
class ControlTest : public user_testing::WindowLayerTest {
protected:
    void SetUp() override;

    HWND parent() const { return parent_; }
    // A control of `className` in the parent, at client coordinates of the parent.
    HWND makeControl(LPCWSTR className, LPCWSTR text, DWORD style, int x, int y, int width, int height, int id);

    std::vector<std::string> notes() const { return notes_; }
    void clearNotes() { notes_.clear(); }
    // The parent's answer to WM_NOTIFY (nonzero refuses an up-down's step) and to WM_CTLCOLOR* (a
    // brush; null: the default).
    LRESULT notifyAnswer = 0;
    HBRUSH colourAnswer = nullptr;

    // Paints what is pending, as a person would then see it.
    void paint() { pumpPending(); }
    // Pixels of a control's client area whose colour is `colour` (0x00RRGGBB).
    static int pixelsOf(HWND control, std::uint32_t colour, RECT part = RECT{0, 0, 0, 0});
    // Pixels of ink: text drawn smooth is black only at its heart.
    static int darkPixelsOf(HWND control, RECT part = RECT{0, 0, 0, 0});

private:
    HWND parent_ = nullptr;
    std::vector<std::string> notes_;
};

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
std::uint32_t sysPixel(int index);

}  // namespace control_testing
