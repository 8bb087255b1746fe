// The toolbar's buttons: TB_ADDBUTTONS and TB_ENABLEBUTTON.
#include <vector>

#include "commctrl/toolbar_parts.h"
#include "core/utf.h"
#include "kernel/failure.h"
#include "kernel/fault_point.h"

namespace ppc::commctrl {

namespace {

// What a button of the command bar may be: a push button or a gap, enabled or not, shown or not.
constexpr BYTE kKnownStyles = TBSTYLE_SEP | TBSTYLE_AUTOSIZE;
constexpr BYTE kKnownStates = TBSTATE_ENABLED | TBSTATE_HIDDEN;

bool acceptedStructSize(UINT size) {
    return size == sizeof(TBBUTTON) || size == kDeviceButtonStructSize;
}

// The caption of iString: none (0 or -1) or a string of the caller's. There is no string pool, so
// an index into one is refused.
bool captionOf(INT_PTR string, std::u16string* text) {
    if (string == 0 || string == -1) return true;
    if (IS_INTRESOURCE(string)) return false;
    const auto* characters = reinterpret_cast<LPCWSTR>(string);
    text->assign(characters, length16(characters));
    return true;
}

bool readButton(const TBBUTTON& from, ToolbarButton* to) {
    if ((from.fsStyle & ~kKnownStyles) || (from.fsState & ~kKnownStates)) return false;
    const bool separator = (from.fsStyle & TBSTYLE_SEP) != 0;
    if (!separator && from.iBitmap < 0 && from.iBitmap != I_IMAGENONE) return false;
    to->image = separator ? I_IMAGENONE : from.iBitmap;
    to->command = from.idCommand;
    to->state = from.fsState;
    to->style = from.fsStyle;
    to->data = from.dwData;
    return separator || captionOf(from.iString, &to->text);
}

LRESULT refuse(const char* reason = nullptr, trace::Site site = {}) {
    kernel::refuse(ERROR_INVALID_PARAMETER, reason, site);
    return FALSE;
}

}  // namespace

LRESULT addButtons(HWND toolbar, ToolbarState& state, WPARAM count, LPARAM buttons) {
    if (kernel::failNow("TB_ADDBUTTONS")) return FALSE;
    if (!acceptedStructSize(state.buttonStructSize)) return refuse();
    const std::size_t room = state.buttons.size() < kMaxButtons ? kMaxButtons - state.buttons.size() : 0;
    if (count > room) return refuse();
    if (count == 0) return TRUE;
    if (!buttons) return refuse();
    // All or nothing: one bad button leaves the bar as it was.
    const auto* given = reinterpret_cast<const TBBUTTON*>(buttons);
    std::vector<ToolbarButton> added(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (!readButton(given[i], &added[i])) return refuse();
    }
    state.buttons.insert(state.buttons.end(), added.begin(), added.end());
    layOutToolbar(toolbar, state);
    return TRUE;
}

LRESULT enableButton(HWND toolbar, ToolbarState& state, WPARAM command, LPARAM enable) {
    for (std::size_t i = 0; i < state.buttons.size(); ++i) {
        ToolbarButton& button = state.buttons[i];
        if (button.separator() || static_cast<WPARAM>(static_cast<UINT>(button.command)) != command) continue;
        if (LOWORD(enable)) {
            button.state |= TBSTATE_ENABLED;
        } else {
            button.state &= static_cast<BYTE>(~TBSTATE_ENABLED);
            if (state.press.target == static_cast<int>(i)) endPress(toolbar, state.press);
        }
        InvalidateRect(toolbar, nullptr, FALSE);
        return TRUE;
    }
    return refuse();
}

}  // namespace ppc::commctrl
