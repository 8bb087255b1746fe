// The fault table's names: only calls that the layer can fail are taken, and each of them is asked somewhere.
// Sources: the layer's own.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/fault_names.h"
#include "core/faults.h"

namespace {

TEST(FaultNames, OnlyANameOfTheTableIsTaken) {
    // clang-format off
    const struct {
        const char* form;
        const char* saying;  // empty: taken
    } cases[] = {
        {"CreateFileW=5",                                                ""},
        {"WriteFile#3=112;new=8;DeviceStore=5;HiveWrite=8;HiveRename=8", ""},
        {"NoSuchCall=5",                                                 "NoSuchCall"},
        {"CreateFileW=5;createfilew=5",                                  "createfilew"},
        {"WriteFile#2=112;WriteFil=112",                                 "WriteFil"},
        {"CreateFileW",                                                  "Name=code"},
    };
    // clang-format on
    for (const auto& test : cases) {
        SCOPED_TRACE(test.form);
        ASSERT_TRUE(ppc::faults::configure("ReadFile=30"));
        std::string problem;
        const bool taken = ppc::faults::configure(test.form, &problem);
        EXPECT_EQ(taken, *test.saying == '\0');
        EXPECT_NE(problem.find(test.saying), std::string::npos) << problem;
        DWORD code = 0;
        // A refused form leaves the faults as they were.
        EXPECT_EQ(ppc::faults::shouldFail("ReadFile", &code), !taken);
        ppc::faults::clear();
    }
}

// The sources of the layer, as one text per file.
std::vector<std::string> layerSources() {
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(VORNIK_SOURCE_DIR "/platform")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") continue;
        if (entry.path().filename() == "fault_names.h") continue;
        std::ifstream file(entry.path());
        std::ostringstream text;
        text << file.rdbuf();
        texts.push_back(text.str());
    }
    return texts;
}

// A name that no fault point asks any more would be accepted and inject nothing.
TEST(FaultNames, EachNameOfTheTableIsAskedByAFaultPoint) {
    const std::vector<std::string> sources = layerSources();
    ASSERT_GT(sources.size(), 50u);
    for (const std::string_view name : ppc::faults::kFailableNames) {
        const std::string asked = "(\"" + std::string(name) + "\"";
        const bool found = std::any_of(sources.begin(), sources.end(),
                                       [&](const std::string& text) { return text.find(asked) != std::string::npos; });
        EXPECT_TRUE(found) << name << " is in the table, but no source asks for it";
    }
}

}  // namespace
