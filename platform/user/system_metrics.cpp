// The device's system metrics, and the brushes of its system colours (whose values GDI keeps).
#include <algorithm>
#include <array>
#include <string_view>

#include "display/device_geometry.h"
#include "gdi/layer_gdi.h"
#include "user/layer_windows.h"
#include "user/run_state.h"
#include "user/system_metrics.h"

namespace ppc::user {

namespace {

std::array<HBRUSH, COLOR_STATICTEXT + 1>& brushes() {
    return areaState<RunState>().systemBrushes;
}

}  // namespace

HFONT createBoldFont(int points) {
    LOGFONTW font{};
    font.lfHeight = -MulDiv(points, 96, 72);
    font.lfWeight = FW_BOLD;
    constexpr std::u16string_view face = u"Tahoma";
    std::copy(face.begin(), face.end(), font.lfFaceName);
    return CreateFontIndirectW(&font);
}

void releaseSystemBrushes() {
    for (HBRUSH& brush : brushes()) {
        if (brush) DeleteObject(brush);
        brush = nullptr;
    }
}

}  // namespace ppc::user

DWORD WINAPI GetSysColor(int index) {
    COLORREF color = 0;
    return ppc::gdi::systemColor(index, &color) ? color : 0;
}

HBRUSH WINAPI GetSysColorBrush(int index) {
    COLORREF color = 0;
    if (!ppc::gdi::systemColor(index, &color)) return nullptr;
    HBRUSH& brush = ppc::user::brushes()[static_cast<std::size_t>(index)];
    // A test may have emptied the handle table since: only a live brush of the colour will do.
    LOGBRUSH seen{};
    if (!brush || GetObjectType(brush) != OBJ_BRUSH || GetObjectW(brush, sizeof seen, &seen) == 0 ||
        seen.lbColor != color) {
        brush = CreateSolidBrush(color);
    }
    return brush;
}

int WINAPI GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN: return ppc::display::kScreenWidth;
        case SM_CYSCREEN: return ppc::display::kScreenHeight;
        case SM_CXVSCROLL:
        case SM_CYHSCROLL: return 13;
        // The device's caption is its navigation bar.
        case SM_CYCAPTION: return ppc::display::kNavigationBarHeight;
        case SM_CYMENU: return ppc::display::kMenuBarHeight;
        case SM_CXBORDER:
        case SM_CYBORDER: return 1;
        case SM_CXICON:
        case SM_CYICON: return 32;
        case SM_CXSMICON:
        case SM_CYSMICON: return 16;
        default: return 0;
    }
}
