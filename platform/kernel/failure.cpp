// The trace lines of refused calls: the reason a call site gives, the handle table's, or the code's own text.
#include "failure.h"

#include <string>

#include "core/utf.h"
#include "system_messages.h"

namespace ppc::kernel {

namespace {

// "The handle given is not valid.\r\n" as "the handle given is not valid".
std::string codeText(DWORD code) {
    std::string text = toUtf8(systemMessage(code, UiLanguage::English));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.')) text.pop_back();
    if (text.empty()) return "error";
    if (text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

}  // namespace

void traceRefusal(const trace::Site& site, DWORD code, const char* reason) {
    if (trace::covers(site)) trace::say(site, reason ? std::string(reason) : codeText(code), code);
}

void traceHandleRefusal(const trace::Site& site, DWORD code, const void* handle, ObjectKind kind) {
    if (trace::covers(site)) trace::say(site, handles().whyRefused(handle, kind), code);
}

}  // namespace ppc::kernel
