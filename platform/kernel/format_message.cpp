// FormatMessageW for the system's texts, the one use the device's programs make of it here.
#include <windows.h>

#include "failure.h"
#include "fault_point.h"
#include "system_messages.h"

namespace {

constexpr WORD kLanguageFrench = 0x0C;

// The device speaks French; a neutral request gets French too, any other language has no text.
bool hasTextsIn(DWORD languageId) {
    const WORD primary = static_cast<WORD>(languageId & 0x3FF);
    return primary == LANG_NEUTRAL || primary == kLanguageFrench;
}

}  // namespace

DWORD WINAPI FormatMessageW(DWORD flags, LPCVOID /*source*/, DWORD messageId, DWORD languageId,
                            LPWSTR buffer, DWORD size, va_list* /*arguments*/) {
    using ppc::kernel::failWith;
    if (ppc::kernel::failNow("FormatMessageW")) return 0;
    constexpr DWORD supported = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || (flags & ~supported) || !buffer)
        return failWith(ERROR_INVALID_PARAMETER, DWORD{0});
    if (!hasTextsIn(languageId)) return failWith(ERROR_RESOURCE_LANG_NOT_FOUND, DWORD{0});
    const std::u16string_view text = ppc::kernel::systemMessage(messageId);
    if (text.empty()) return failWith(ERROR_MR_MID_NOT_FOUND, DWORD{0});
    if (text.size() + 1 > size) return failWith(ERROR_INSUFFICIENT_BUFFER, DWORD{0});
    // Inserts stay as written: no argument is ever read.
    text.copy(buffer, text.size());
    buffer[text.size()] = 0;
    return static_cast<DWORD>(text.size());
}
