// The device's system texts for error codes, as FormatMessageW gives them, in French or English.
#pragma once

#include <string_view>

#include <windows.h>

#include "core/ui_language.h"

namespace ppc::kernel {

// The text for `code` in `language`, ending in "\r\n"; empty when the system has none.
std::u16string_view systemMessage(DWORD code, UiLanguage language);

}  // namespace ppc::kernel
