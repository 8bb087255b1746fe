// The trace channel: which areas VORNIK_TRACE names, where a refusal belongs, and the line it writes.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/trace.h"

namespace {

using ppc::trace::AreaSet;

AreaSet areaBits(std::initializer_list<const char*> names) {
    AreaSet bits = 0;
    for (const char* name : names) {
        for (std::size_t area = 0; area < ppc::trace::kAreaNames.size(); ++area) {
            if (ppc::trace::kAreaNames[area] == name) bits |= AreaSet{1} << area;
        }
    }
    return bits;
}

// What VORNIK_TRACE says, written to standard error while `run` runs.
std::string traceOf(AreaSet areas, const std::function<void()>& run) {
    ppc::trace::enable(areas);
    testing::internal::CaptureStderr();
    run();
    const std::string said = testing::internal::GetCapturedStderr();
    ppc::trace::enable(0);
    return said;
}

TEST(Trace, TheAreasAreTheLayersOwnInTheirOrder) {
    std::string areas;
    for (const std::string_view name : ppc::trace::kAreaNames) areas.append(name).append(",");
    // CMake's list of the layer's parts ends with the start-up, which is no area.
    EXPECT_EQ(areas + "startup", VORNIK_PLATFORM_LAYERS);
}

TEST(Trace, VornikTraceNamesAreasOrAll) {
    // clang-format off
    const struct {
        const char* value;
        AreaSet areas;
        std::vector<std::string> unknown;
    } cases[] = {
        {"user", areaBits({"user"}), {}},
        {"user,gdi", areaBits({"user", "gdi"}), {}},
        {" kernel , registry ,", areaBits({"kernel", "registry"}), {}},
        {"all", ppc::trace::kAllAreas, {}},
        {"gdi,all", ppc::trace::kAllAreas, {}},
        {"", 0, {}},
        {",,", 0, {}},
        {"users,gdi", areaBits({"gdi"}), {"users"}},
        {"User,startup,include", 0, {"User", "startup", "include"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        std::vector<std::string> unknown;
        EXPECT_EQ(ppc::trace::parseAreas(c.value, &unknown), c.areas) << c.value;
        EXPECT_EQ(unknown, c.unknown) << c.value;
    }
}

TEST(Trace, UnknownNamesAreSaidInOneLine) {
    EXPECT_EQ(ppc::trace::unknownAreasLine({"users"}),
              "vornik: VORNIK_TRACE names \"users\", which is no area of the layer (core, display, kernel, registry, "
              "gdi, resources, user, controls, commctrl, shell, or all); it is ignored");
    EXPECT_EQ(ppc::trace::unknownAreasLine({"a", "b"}),
              "vornik: VORNIK_TRACE names \"a\", \"b\", which are no areas of the layer (core, display, kernel, "
              "registry, gdi, resources, user, controls, commctrl, shell, or all); they are ignored");
}

TEST(Trace, ARefusalBelongsToTheAreaOfItsSourceFolder) {
    // clang-format off
    const struct {
        const char* file;
        const char* area;  // "" for none
    } cases[] = {
        {"/home/me/vornik/platform/user/destroy_window.cpp", "user"},
        {"platform/gdi/gdi_objects.h", "gdi"},
        {"./platform/kernel/file_calls.cpp", "kernel"},
        {"/srv/platform/build/platform/commctrl/toolbar.cpp", "commctrl"},
        {"/home/me/vornik/tests/platform/controls/edit_test.cpp", "controls"},
        {"/home/me/vornik/platform/include/win/user.h", ""},
        {"/home/me/vornik/platform/startup/main.cpp", ""},
        {"/home/me/vornik/platform/users/x.cpp", ""},
        {"/home/me/vornik/platform/user", ""},
        {"/home/me/vornik/app/main_window.cpp", ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        const ppc::trace::Area area = ppc::trace::areaOfSource(c.file);
        EXPECT_EQ(area == ppc::trace::kNoArea ? "" : std::string(ppc::trace::kAreaNames[area]), c.area) << c.file;
    }
}

TEST(Trace, ASiteOfATracedAreaWritesOneLineAndOthersNothing) {
    const ppc::trace::Site user{"DestroyWindow", "/src/platform/user/destroy_window.cpp"};
    const ppc::trace::Site gdi{"BitBlt", "/src/platform/gdi/blit.cpp"};
    const auto refusals = [&] {
        ppc::trace::say(user, "the handle of a window that is gone", 1400);
        ppc::trace::say(gdi, "one of the parameters is wrong", 87);
    };
    EXPECT_EQ(traceOf(areaBits({"user"}), refusals),
              "vornik: trace user: DestroyWindow: the handle of a window that is gone (1400)\n");
    EXPECT_EQ(traceOf(ppc::trace::kAllAreas, refusals),
              "vornik: trace user: DestroyWindow: the handle of a window that is gone (1400)\n"
              "vornik: trace gdi: BitBlt: one of the parameters is wrong (87)\n");
    EXPECT_EQ(traceOf(0, refusals), "");
    EXPECT_FALSE(ppc::trace::anyOn());
}

// A site filled in by its defaulted argument names the function that made it and its folder.
ppc::trace::Site siteOfTheCaller(ppc::trace::Site site = {}) {
    return site;
}

TEST(Trace, ADefaultedSiteNamesItsCaller) {
    const ppc::trace::Site site = siteOfTheCaller();
    EXPECT_STREQ(site.call, "TestBody");
    EXPECT_EQ(ppc::trace::areaOfSource(site.file), ppc::trace::areaOfSource("platform/core/x.cpp")) << site.file;
}

TEST(Trace, TheHostsReasonGoesWithTheNextLineOfItsCode) {
    const ppc::trace::Site kernel{"CreateDirectoryW", "platform/kernel/file_system_calls.cpp"};
    EXPECT_EQ(traceOf(ppc::trace::kAllAreas,
                      [&] {
                          ppc::trace::noteHostReason(183, "File exists");
                          ppc::trace::say(kernel, "it exists", 183);
                          ppc::trace::say(kernel, "it exists", 183);
                          ppc::trace::noteHostReason(5, "Permission denied");
                          ppc::trace::say(kernel, "it exists", 183);
                          ppc::trace::say(kernel, "access is denied", 5);
                      }),
              "vornik: trace kernel: CreateDirectoryW: it exists (the host says: File exists) (183)\n"
              "vornik: trace kernel: CreateDirectoryW: it exists (183)\n"
              "vornik: trace kernel: CreateDirectoryW: it exists (183)\n"
              "vornik: trace kernel: CreateDirectoryW: access is denied (5)\n");
}

}  // namespace
