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

// For a WM_CREATE whose style asks for what this layer's control does not do (`unsupported`, the
// bits of the class's own low word it lacks): -1, so that CreateWindowExW fails rather than show
// another control than the one asked for, with ERROR_NOT_SUPPORTED, traced. That code because the
// style is the platform's own and valid, only not done here: ERROR_INVALID_PARAMETER would blame a
// caller that asked for nothing wrong.
LRESULT refuseStyle(const char* className, DWORD unsupported);

}  // namespace ppc::controls
