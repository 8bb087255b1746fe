// What the controls share: their text, their parent's colours, their notifications, their font.
#pragma once

#include <string>

#include <windows.h>

namespace ppc::controls {

std::u16string windowText(HWND window);

// Asks the parent for the colours of `dc` with a WM_CTLCOLOR* message, as every control does before
// it paints; answers the brush of its background (the window colour when the answer is no brush).
HBRUSH parentColours(HWND control, UINT colourMessage, HDC dc);

// WM_COMMAND to the parent: the control's id and `code`, the control's handle.
void notifyParent(HWND control, WORD code);

// The font a control draws with: WM_SETFONT's, else the system font.
HGDIOBJ fontOrSystem(HFONT font);

}  // namespace ppc::controls
