// The trace lines of refused calls: the reason a call site gives, the handle table's, or the code's own text.
#include "failure.h"

#include <string>

#include "core/utf.h"
#include "system_messages.h"

namespace ppc::kernel {

namespace {

// "The handle given is not valid.\r\n" as "the handle given is not valid".
[[gnu::cold]] std::string codeText(DWORD code) {
    std::string text = toUtf8(systemMessage(code, UiLanguage::English));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.')) text.pop_back();
    if (text.empty()) return "error";
    if (text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

[[gnu::cold]] void traceRefusal(const trace::Site& site, DWORD code, const char* reason) {
    if (!trace::covers(site)) return;
    if (reason) {
        trace::say(site, reason, code);
    } else {
        trace::say(site, codeText(code), code);
    }
}

[[gnu::cold]] void traceHandleRefusal(const trace::Site& site, DWORD code, const void* handle, ObjectKind kind) {
    if (trace::covers(site)) trace::say(site, handles().whyRefused(handle, kind), code);
}

}  // namespace

void refuse(DWORD code, const char* reason, trace::Site site) {
    SetLastError(code);
    if (trace::anyOn()) traceRefusal(site, code, reason);
}

void refuseHandle(DWORD code, const void* handle, ObjectKind kind, trace::Site site) {
    SetLastError(code);
    if (trace::anyOn()) traceHandleRefusal(site, code, handle, kind);
}

LONG refusal(LONG code, const char* reason, trace::Site site) {
    if (trace::anyOn()) traceRefusal(site, static_cast<DWORD>(code), reason);
    return code;
}

LONG handleRefusal(LONG code, const void* handle, ObjectKind kind, trace::Site site) {
    if (trace::anyOn()) traceHandleRefusal(site, static_cast<DWORD>(code), handle, kind);
    return code;
}

}  // namespace ppc::kernel
