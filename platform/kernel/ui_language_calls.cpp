// GetUserDefaultUILanguage and GetSystemDefaultUILanguage: the device's French, or the player's English.
#include <windows.h>

#include "core/runtime.h"

LANGID WINAPI GetUserDefaultUILanguage() {
    return ppc::runtime().uiLanguage == ppc::UiLanguage::English ? MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)
                                                                 : GetSystemDefaultUILanguage();
}

LANGID WINAPI GetSystemDefaultUILanguage() {
    return MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH);
}
