// OutputDebugStringW: the device's debugger output goes to standard error, unchanged.
#include <string>

#include <windows.h>

#include "core/standard_error.h"
#include "core/utf.h"

void WINAPI OutputDebugStringW(LPCWSTR outputString) {
    if (!outputString) return;
    const std::string text = ppc::toUtf8(std::u16string_view(outputString, ppc::length16(outputString)));
    ppc::writeStandardError(text);
}
