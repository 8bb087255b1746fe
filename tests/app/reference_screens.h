// What the layer itself shows for a message box, drawn by a small program of the test's own, so
// that the program's boxes can be checked as a person reads them: text, caption, icon, buttons.
#pragma once

#include <windows.h>

#include <string>

#include "core/surface.h"

namespace app_test {

struct BoxLook {
    std::u16string text;
    std::u16string caption;
    UINT type = MB_OK;
};

// "" when `shot` shows exactly that box, with its caption in the navigation bar; otherwise where
// it differs.
std::string boxDifference(const ppc::Surface& shot, const BoxLook& box);

// The navigation bar as the layer draws it for a dialog titled `title`, with or without the
// "ok" button; "" when `shot` shows exactly that.
std::string navigationBarDifference(const ppc::Surface& shot, const std::u16string& title,
                                    bool okButton);

// "" when `shot` shows the soft input panel, up, exactly as the layer draws it.
std::string inputPanelDifference(const ppc::Surface& shot);

}  // namespace app_test
