// The fault table, read once from VORNIK_FAIL at start-up or set by tests.
#include "faults.h"

#include <charconv>
#include <map>

#include "core/run_state.h"

namespace ppc::faults {

namespace {

std::map<std::string, Fault, std::less<>>& table() {
    return areaState<core::RunState>().faults;
}

bool parseNumber(std::string_view text, unsigned long* value) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value, base);
    return error == std::errc{} && end == text.data() + text.size();
}

bool refuse(std::string* problem, std::string why) {
    if (problem) *problem = std::move(why);
    return false;
}

}  // namespace

bool configure(std::string_view entries, std::string* problem) {
    constexpr char kForm[] = "it must read Name=code or Name#n=code, separated by ';'";
    std::map<std::string, Fault, std::less<>> parsed;
    while (!entries.empty()) {
        const auto end = entries.find(';');
        std::string_view entry = entries.substr(0, end);
        entries = end == std::string_view::npos ? std::string_view{} : entries.substr(end + 1);
        if (entry.empty()) continue;
        const auto equals = entry.find('=');
        if (equals == std::string_view::npos || equals == 0) return refuse(problem, kForm);
        std::string_view name = entry.substr(0, equals);
        unsigned long code = 0;
        if (!parseNumber(entry.substr(equals + 1), &code) || code > 0xFFFFFFFFul) return refuse(problem, kForm);
        Fault fault;
        fault.code = static_cast<DWORD>(code);
        if (const auto hash = name.find('#'); hash != std::string_view::npos) {
            unsigned long nth = 0;
            if (!parseNumber(name.substr(hash + 1), &nth) || nth == 0 || nth > 0xFFFFFFFFul)
                return refuse(problem, kForm);
            fault.onlyCall = static_cast<unsigned>(nth);
            name = name.substr(0, hash);
        }
        if (name.empty()) return refuse(problem, kForm);
        // A misspelt name would inject nothing and let a test pass for the wrong reason.
        if (!isFailable(name))
            return refuse(problem, "the layer has no call " + std::string(name) + " that can be made to fail");
        parsed[std::string(name)] = fault;
    }
    table() = std::move(parsed);
    return true;
}

void clear() {
    table().clear();
}

bool shouldFail(FaultName callName, DWORD* errorCode) {
    auto& faults = table();
    if (faults.empty()) return false;
    const auto found = faults.find(callName.view());
    if (found == faults.end()) return false;
    Fault& fault = found->second;
    ++fault.callsSeen;
    if (fault.onlyCall != 0 && fault.callsSeen != fault.onlyCall) return false;
    if (errorCode) *errorCode = fault.code;
    return true;
}

unsigned callsSeen(std::string_view callName) {
    const auto found = table().find(callName);
    return found == table().end() ? 0 : found->second.callsSeen;
}

}  // namespace ppc::faults
