// Which areas are traced, and the one line a refusal writes.
#include "core/trace.h"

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
    std::string line = "vornik: VORNIK_TRACE names";
    for (std::size_t i = 0; i < unknown.size(); ++i) line += (i == 0 ? " \"" : ", \"") + unknown[i] + "\"";
    line += unknown.size() == 1 ? ", which is no area of the layer (" : ", which are no areas of the layer (";
    for (const std::string_view name : kAreaNames) line.append(name).append(", ");
    line += unknown.size() == 1 ? "or all); it is ignored" : "or all); they are ignored";
    return line;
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
    std::string line = "vornik: trace ";
    line.append(kAreaNames[areaOfSource(site.file)]).append(": ");
    line.append(site.call).append(": ").append(reason);
    HostReason& host = noted();
    if (host.code == code && !host.reason.empty()) line.append(" (the host says: ").append(host.reason).append(")");
    host = HostReason{};
    line += " (" + std::to_string(code) + ")";
    sayOnStandardError(line);
}

}  // namespace ppc::trace
