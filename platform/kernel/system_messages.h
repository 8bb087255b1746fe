// The device's French system texts for error codes, as FormatMessageW gives them.
#pragma once

#include <string_view>

#include <windows.h>

namespace ppc::kernel {

// The text for `code`, ending in "\r\n"; empty when the system has none.
std::u16string_view systemMessage(DWORD code);

}  // namespace ppc::kernel
