// OutputDebugStringW: the device's debugger output goes to standard error, unchanged.
#include <cstdio>
#include <string>

#include <windows.h>

#include "core/utf.h"

void WINAPI OutputDebugStringW(LPCWSTR outputString) {
    if (!outputString) return;
    const std::string text = ppc::toUtf8(std::u16string_view(outputString, ppc::length16(outputString)));
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}
