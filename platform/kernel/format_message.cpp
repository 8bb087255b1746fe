// FormatMessageW for the system's texts, the one use the device's programs make of it here.
#include <windows.h>

#include "core/runtime.h"
#include "failure.h"
#include "fault_point.h"
#include "system_messages.h"

namespace {

using ppc::UiLanguage;

// The language whose texts a request gets; false when the system has none in it. Zero and the
// other neutral requests take the user's UI language, except the system's default, which is
// French; a language named takes only that language, whatever its sublanguage.
bool textLanguage(DWORD languageId, UiLanguage* language) {
    const auto requested = static_cast<LANGID>(languageId);
    switch (PRIMARYLANGID(requested)) {
        case LANG_NEUTRAL:
            *language = SUBLANGID(requested) == SUBLANG_SYS_DEFAULT ? UiLanguage::French : ppc::runtime().uiLanguage;
            return true;
        case LANG_FRENCH: *language = UiLanguage::French; return true;
        case LANG_ENGLISH: *language = UiLanguage::English; return true;
        default: return false;
    }
}

}  // namespace

DWORD WINAPI FormatMessageW(DWORD flags, LPCVOID /*source*/, DWORD messageId, DWORD languageId, LPWSTR buffer,
                            DWORD size, va_list* /*arguments*/) {
    using ppc::kernel::failWith;
    if (ppc::kernel::failNow("FormatMessageW")) return 0;
    constexpr DWORD supported = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || (flags & ~supported) || !buffer)
        return failWith(ERROR_INVALID_PARAMETER, DWORD{0});
    UiLanguage language = UiLanguage::French;
    if (!textLanguage(languageId, &language)) return failWith(ERROR_RESOURCE_LANG_NOT_FOUND, DWORD{0});
    const std::u16string_view text = ppc::kernel::systemMessage(messageId, language);
    if (text.empty()) return failWith(ERROR_MR_MID_NOT_FOUND, DWORD{0});
    if (text.size() + 1 > size) return failWith(ERROR_INSUFFICIENT_BUFFER, DWORD{0});
    // Inserts stay as written: no argument is ever read.
    text.copy(buffer, text.size());
    buffer[text.size()] = 0;
    return static_cast<DWORD>(text.size());
}
