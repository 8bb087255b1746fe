// Language identifiers, for the resource compiler's LANGUAGE statements as well, and the device's UI language.
#pragma once

#define LANG_NEUTRAL 0x00
#define LANG_ENGLISH 0x09
#define LANG_FRENCH 0x0C

#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_SYS_DEFAULT 0x02
#define SUBLANG_ENGLISH_US 0x01
#define SUBLANG_ENGLISH_UK 0x02
#define SUBLANG_FRENCH 0x01
#define SUBLANG_FRENCH_CANADIAN 0x03

#ifndef RC_INVOKED

#include "types.h"

#define MAKELANGID(primary, sub) ((WORD)((((WORD)(sub)) << 10) | (WORD)(primary)))
#define PRIMARYLANGID(language) ((WORD)(language)&0x3FF)
#define SUBLANGID(language) ((WORD)(language) >> 10)

// The language the device's user interface speaks: English when the player's locale asks for it,
// French otherwise. Fixed at start-up.
LANGID WINAPI GetUserDefaultUILanguage();
// The language the device was made in, and what a resource missing in the user's falls back to:
// French.
LANGID WINAPI GetSystemDefaultUILanguage();

#endif  // RC_INVOKED
