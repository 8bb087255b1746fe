// Messages private to the layer, answered by controls and the shell's windows; programs never see them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

// The range 0x0390-0x03FF is free in the device's message table; the layer keeps it for itself.
// DefWindowProcW answers 0 to each of these, so a window that has nothing to say ignores them.

// "Which labelled targets do you show?" Sent by the layer to every visible window, topmost first,
// when a script presses a label. lParam: a LabelTargets*. A push button, check box, popup-menu
// item, the navigation bar's "ok" or the menu bar's "Menu" adds one entry per target it draws,
// with the text as shown (labelAsShown) and its rectangle in the asked window's client
// coordinates. Answer 0.
#define LM_COLLECTLABELS 0x0390

// "The active window or its title changed." Sent to each window of the shell's chrome band
// (navigation bar, bottom bar, later the soft input panel) after activation moves and after the
// active window's text changes. wParam: the active top-level window (may be null). Answer 0.
#define LM_CHROMEUPDATE 0x0391

// "The focus moved to one of your children." Sent by SetFocus to the parent of the window that
// gained the focus, after its WM_SETFOCUS. wParam: that window. A dialog or a message box moves
// its default push button's border with the focus (default_push_button.h). Answer 0.
#define LM_FOCUSMOVED 0x0392

namespace ppc::user {

struct LabelTarget {
    std::u16string text;  // as shown: without the '&' of a mnemonic
    RECT rect{};          // client coordinates of the window that answered
    bool enabled = true;  // a greyed item or a disabled button does not count
};

struct LabelTargets {
    std::vector<LabelTarget> items;
};

// A label as the device shows it: "&Oui" is "Oui", "A && B" is "A & B".
inline std::u16string labelAsShown(std::u16string_view text) {
    std::u16string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                shown.push_back(u'&');
                ++i;
            }
            continue;
        }
        shown.push_back(text[i]);
    }
    return shown;
}

}  // namespace ppc::user
