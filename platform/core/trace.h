// The trace channel: with VORNIK_TRACE naming areas of the layer, each call refused in them says why.
// What only runs while it is on is cold: kept small and out of the way of the calls it watches.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ppc::trace {

// The layer's areas, bottom first, by the names of their folders (platform/CMakeLists.txt's order).
inline constexpr std::array<std::string_view, 10> kAreaNames = {
    "core", "display", "kernel", "registry", "gdi", "resources", "user", "controls", "commctrl", "shell",
};

using Area = std::uint8_t;      // an index of kAreaNames
using AreaSet = std::uint32_t;  // one bit per area

inline constexpr AreaSet kAllAreas = (AreaSet{1} << kAreaNames.size()) - 1;
inline constexpr Area kNoArea = kAreaNames.size();

// The area of a source of the layer from its path: the folder that follows the last "platform/".
constexpr Area areaOfSource(std::string_view file) {
    constexpr std::string_view kLayer = "platform/";
    const std::size_t at = file.rfind(kLayer);
    if (at == std::string_view::npos) return kNoArea;
    const std::string_view rest = file.substr(at + kLayer.size());
    for (std::size_t area = 0; area < kAreaNames.size(); ++area) {
        const std::string_view name = kAreaNames[area];
        if (rest.size() > name.size() && rest.substr(0, name.size()) == name && rest[name.size()] == '/')
            return static_cast<Area>(area);
    }
    return kNoArea;
}

// Where a refusal is made: the function that refuses and its source file, whose folder is its area.
// Taken as a defaulted argument (`Site site = {}`), it is filled in at the call, so that a call
// site names neither, and a lookup helper that takes one names the call of the layer that asked.
struct Site {
    const char* call = __builtin_FUNCTION();
    const char* file = __builtin_FILE();
};

namespace detail {
// The areas traced: a plain word, so that a refusal with the trace off costs one test of it.
extern AreaSet areasOn;
}  // namespace detail

inline bool anyOn() {
    return detail::areasOn != 0;
}

// True when the trace is on for the area of the site's file.
bool covers(const Site& site);

// The areas a VORNIK_TRACE value names: area names separated by commas, or "all". A name that is
// no area's is left out and added to `unknown`; empty names are skipped.
[[gnu::cold]] AreaSet parseAreas(std::string_view names, std::vector<std::string>* unknown);

// What parseAreas left out, as the one line a run says about it.
[[gnu::cold]] std::string unknownAreasLine(const std::vector<std::string>& unknown);

// Traces the areas of `areas` from now on (none: the trace is off), with nothing noted.
void enable(AreaSet areas);

// What the host answered on the way to a refusal, noted while the trace is on: the next line says
// it beside its own reason when its code is `code`, and forgets it in any case.
[[gnu::cold]] void noteHostReason(unsigned long code, std::string_view reason);

// Writes "vornik: trace <area>: <call>: <reason> (<code>)" on standard error, when it covers the site.
[[gnu::cold]] void say(const Site& site, std::string_view reason, unsigned long code);

}  // namespace ppc::trace
