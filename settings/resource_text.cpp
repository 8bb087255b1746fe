// Loading a string of the program's own resources, from the module it runs from.
#include "settings/resource_text.h"

ResourceText::ResourceText(UINT id) {
    // The instance WinMain is given (g_hInstance), as the platform answers it to any of the program's code.
    LoadStringW(GetModuleHandleW(nullptr), id, text_, CAPACITY);
}
