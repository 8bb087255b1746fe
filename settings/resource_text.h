// A text of the program's string table, loaded in the player's language for one call that shows it.
#pragma once

#include <windows.h>

// Used as a temporary, it lives as long as the call it is passed to:
// MessageBoxW(window, ResourceText(g_hInstance, IDS_WON), APP_NAME, MB_OK).
class ResourceText {
public:
    // The string `id` of `instance`'s string table.
    ResourceText(HINSTANCE instance, UINT id);
    operator LPCWSTR() const { return text_; }

private:
    static constexpr int CAPACITY = 256;
    // A missing string leaves it empty rather than undefined.
    WCHAR text_[CAPACITY] = {};
};
