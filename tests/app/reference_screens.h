// What the layer itself shows for a message box, drawn by a small program of the test's own, so
// that the program's boxes can be checked as a person reads them: text, caption, icon, buttons.
#pragma once

#include <windows.h>

#include <string>

#include <vector>

#include "core/surface.h"
#include "core/ui_language.h"

namespace app_test {

struct BoxLook {
    std::u16string text;
    std::u16string caption;
    UINT type = MB_OK;
    // The device's language, which the layer's buttons speak.
    ppc::UiLanguage language = ppc::UiLanguage::French;
};

// "" when `shot` shows exactly that box, with its caption in the navigation bar; otherwise where
// it differs.
std::string boxDifference(const ppc::Surface& shot, const BoxLook& box);

// The navigation bar as the layer draws it for a dialog titled `title`, with or without the
// "ok" button; "" when `shot` shows exactly that.
std::string navigationBarDifference(const ppc::Surface& shot, const std::u16string& title, bool okButton);

// "" when `shot` shows the soft input panel, up, exactly as the layer draws it on a device of
// that language.
std::string inputPanelDifference(const ppc::Surface& shot, ppc::UiLanguage language = ppc::UiLanguage::French);

// "" when `shot` shows, opened from the menu bar's "Menu" button, exactly the popup of these items
// ("" a separator); otherwise where it differs.
std::string menuDifference(const ppc::Surface& shot, const std::vector<std::u16string>& items);

}  // namespace app_test
