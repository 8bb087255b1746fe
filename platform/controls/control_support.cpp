// Helpers shared by the controls' window procedures.
#include "controls/control_support.h"

#include <cstdio>

#include "kernel/failure.h"

namespace ppc::controls {

std::u16string windowText(HWND window) {
    std::u16string text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, u'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

HBRUSH parentColours(HWND control, UINT colourMessage, HDC dc) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    HWND parent = GetParent(control);
    auto brush = parent ? reinterpret_cast<HBRUSH>(SendMessageW(parent, colourMessage, reinterpret_cast<WPARAM>(dc),
                                                                reinterpret_cast<LPARAM>(control)))
                        : nullptr;
    return GetObjectType(brush) == OBJ_BRUSH ? brush : GetSysColorBrush(COLOR_WINDOW);
}

void notifyParent(HWND control, WORD code) {
    const auto id = static_cast<WORD>(GetWindowLongW(control, GWL_ID));
    if (HWND parent = GetParent(control)) {
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
    }
}

HGDIOBJ fontOrSystem(HFONT font) {
    return font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT);
}

[[gnu::cold]] LRESULT refuseStyle(const char* className, DWORD unsupported) {
    char reason[96] = "";
    if (trace::anyOn()) {
        std::snprintf(reason, sizeof reason, "%s style 0x%04X, which this layer's %s does not do", className,
                      static_cast<unsigned>(unsupported), className);
    }
    kernel::refuse(ERROR_NOT_SUPPORTED, reason, trace::Site{"CreateWindowExW"});
    return -1;
}

}  // namespace ppc::controls
