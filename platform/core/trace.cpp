// Which areas are traced, and the one line a refusal writes.
#include "core/trace.h"

#include <algorithm>
#include <cstdio>

#include "core/run_state.h"
#include "core/standard_error.h"

namespace ppc::trace {

namespace detail {
AreaSet areasOn = 0;
}  // namespace detail

namespace {

HostReason& noted() {
    return areaState<core::RunState>().hostReason;
}

}  // namespace

AreaSet parseAreas(std::string_view names, std::vector<std::string>* unknown) {
    AreaSet areas = 0;
    while (!names.empty()) {
        const std::size_t comma = names.find(',');
        std::string_view name = names.substr(0, comma);
        names = comma == std::string_view::npos ? std::string_view{} : names.substr(comma + 1);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        if (name.empty()) continue;
        if (name == "all") {
            areas |= kAllAreas;
            continue;
        }
        bool known = false;
        for (std::size_t area = 0; area < kAreaNames.size(); ++area) {
            if (kAreaNames[area] != name) continue;
            areas |= AreaSet{1} << area;
            known = true;
        }
        if (!known && unknown) unknown->emplace_back(name);
    }
    return areas;
}

std::string unknownAreasLine(const std::vector<std::string>& unknown) {
    const bool one = unknown.size() == 1;
    std::string line = "vornik: VORNIK_TRACE names";
    for (const std::string& name : unknown)
        line.append(&name == &unknown.front() ? " \"" : ", \"").append(name).append("\"");
    line.append(one ? ", which is no area of the layer (" : ", which are no areas of the layer (");
    for (const std::string_view name : kAreaNames) line.append(name).append(", ");
    return line.append(one ? "or all); it is ignored" : "or all); they are ignored");
}

bool covers(const Site& site) {
    const Area area = areaOfSource(site.file);
    return area != kNoArea && ((detail::areasOn >> area) & 1u) != 0;
}

void enable(AreaSet areas) {
    detail::areasOn = areas & kAllAreas;
    noted() = HostReason{};
}

void noteHostReason(unsigned long code, std::string_view reason) {
    noted() = HostReason{code, std::string(reason)};
}

void say(const Site& site, std::string_view reason, unsigned long code) {
    if (!covers(site)) return;
    const std::string_view area = kAreaNames[areaOfSource(site.file)];
    HostReason& host = noted();
    const bool withHost = host.code == code && !host.reason.empty();
    // Long enough for any reason the layer gives; a longer one is cut, never overrun.
    char line[512];
    const int length = std::snprintf(
        line, sizeof line, "vornik: trace %.*s: %s: %.*s%s%s%s (%lu)", static_cast<int>(area.size()), area.data(),
        site.call, static_cast<int>(reason.size()), reason.data(), withHost ? " (the host says: " : "",
        withHost ? host.reason.c_str() : "", withHost ? ")" : "", code);
    host = HostReason{};
    if (length > 0) sayOnStandardError(std::string_view(line, std::min<std::size_t>(length, sizeof line - 1)));
}

}  // namespace ppc::trace
