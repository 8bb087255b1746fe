// The command bar's toolbar: its buttons, its image list, and the messages a toolbar window answers.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <commctrl.h>
#include <windows.h>

#include "commctrl/stylus_press.h"
#include "core/surface.h"
#include "user/layer_windows.h"

namespace ppc::commctrl {

// A button's width on the bar: text buttons fit their caption (at least kMinTextButtonWidth),
// image buttons are their image with a margin, separators are a gap.
constexpr int kMinTextButtonWidth = 48;
constexpr int kTextButtonPadding = 6;
constexpr int kImageButtonMargin = 4;
constexpr int kSeparatorWidth = 6;
// The device's TBBUTTON is 20 bytes; TB_BUTTONSTRUCTSIZE takes that or our own size.
constexpr UINT kDeviceButtonStructSize = 20;
// More buttons than this would not fit on any bar.
constexpr std::size_t kMaxButtons = 32;

struct ToolbarButton {
    int image = I_IMAGENONE;
    int command = 0;
    BYTE state = TBSTATE_ENABLED;
    BYTE style = TBSTYLE_BUTTON;
    std::u16string text;  // as shown, without the '&' of a mnemonic
    DWORD_PTR data = 0;
    RECT rect{};  // client coordinates, set by the layout

    bool enabled() const { return (state & TBSTATE_ENABLED) != 0; }
    bool separator() const { return (style & TBSTYLE_SEP) != 0; }
    bool hidden() const { return (state & TBSTATE_HIDDEN) != 0; }
};

// A toolbar window's state. The window that owns it (the menu bar) makes it at WM_CREATE and
// hands every message it does not handle itself to toolbarMessage.
struct ToolbarState : user::WindowState {
    HWND notify = nullptr;  // receives WM_COMMAND for a tapped button
    COLORREF background = 0;
    std::vector<ToolbarButton> buttons;
    std::vector<Surface> images;  // the image list, one surface an image
    SIZE bitmapSize{16, 16};      // what TB_ADDBITMAP cuts its strips into
    UINT buttonStructSize = sizeof(TBBUTTON);
    StylusPress press;     // an image or text button under the stylus
    int droppedDown = -1;  // a drop-down button whose menu is open
    // A drop-down button was tapped: the owner opens its menu. The button is drawn pressed
    // meanwhile; the toolbar may be gone when this returns.
    void (*onDropDown)(HWND toolbar, std::size_t button) = nullptr;
};

// The toolbar behind a window, or null when it is none.
ToolbarState* toolbarOf(HWND window);

// Places the buttons from the left, sized to their text or image, and repaints.
void layOutToolbar(HWND toolbar, ToolbarState& state);

// Appends `count` images of width x height, cut from the left of `strip`, to the image list.
// Answers the index of the first, or -1 with the error set.
int addToolbarImages(HWND toolbar, ToolbarState& state, HBITMAP strip, int count, int width, int height);

// The same from a strip among a module's bitmaps, which is loaded for the while.
int addResourceImages(HWND toolbar, ToolbarState& state, HINSTANCE module, UINT_PTR id, int count, SIZE size);

// The toolbar's answer to a message: painting, the stylus, LM_COLLECTLABELS and the TB_ messages;
// DefWindowProcW for the rest.
LRESULT toolbarMessage(HWND toolbar, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace ppc::commctrl
