// The layer's VORNIK_* settings: what each value gives, and the one line a bad value earns.
// Sources: the layer's own: its start-up, settings and exit codes, which no call of the device describes.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>

#include <gtest/gtest.h>

#include "startup/run_program.h"
#include "support/temp_dir.h"

namespace {

using ppc::display::BackendKind;
using ppc::startup::RunOptions;

const char* const kSettings[] = {
    "VORNIK_DISPLAY",    "VORNIK_SCALE", "VORNIK_SCRIPT", "VORNIK_FONT", "VORNIK_FAIL", "VORNIK_TRACE",
    "VORNIK_DEVICE_DIR", "LANGUAGE",     "LC_ALL",        "LC_MESSAGES", "LANG"};

// Sets the settings of one case, and puts the test's own back afterwards.
class Environment {
public:
    explicit Environment(const std::map<std::string, std::string>& values) {
        for (const char* name : kSettings) {
            if (const char* old = std::getenv(name)) saved_[name] = old;
            unsetenv(name);
        }
        for (const auto& [name, value] : values) setenv(name.c_str(), value.c_str(), 1);
    }
    ~Environment() {
        for (const char* name : kSettings) unsetenv(name);
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    }

private:
    std::map<std::string, std::string> saved_;
};

struct BadSetting {
    std::map<std::string, std::string> values;
    std::string saying;  // what the line must contain
};

TEST(Environment, EachValueThatCannotBeUsedIsOneClearLine) {
    const BadSetting cases[] = {
        {{{"VORNIK_DISPLAY", "tty"}}, "VORNIK_DISPLAY is \"tty\"; it must be window, sdl or headless"},
        {{{"VORNIK_SCALE", "0"}}, "VORNIK_SCALE is \"0\""},
        {{{"VORNIK_SCALE", "2x"}}, "VORNIK_SCALE is \"2x\""},
        {{{"VORNIK_SCALE", "17"}}, "from 1 to 16"},
        {{{"VORNIK_DISPLAY", "window"}, {"VORNIK_SCRIPT", "/etc/hostname"}}, "only read with VORNIK_DISPLAY=headless"},
        {{{"VORNIK_FONT", "/no/such/font.ttf"}}, "not a readable font file"},
        {{{"VORNIK_FONT", "/tmp"}}, "not a readable font file"},
        {{{"VORNIK_FAIL", "CreateFileW"}}, "VORNIK_FAIL is \"CreateFileW\""},
        {{{"VORNIK_FAIL", "CreateFileW=x"}}, "VORNIK_FAIL is"},
        {{{"VORNIK_FAIL", "NoSuchCall=5"}}, "VORNIK_FAIL is \"NoSuchCall=5\"; the layer has no call NoSuchCall"},
        {{{"VORNIK_FAIL", "WriteFile#2=112;WritFile=112"}}, "no call WritFile that can be made to fail"},
    };
    for (const BadSetting& c : cases) {
        Environment environment(c.values);
        RunOptions options;
        std::string error;
        EXPECT_FALSE(ppc::startup::optionsFromEnvironment(&options, &error)) << c.saying;
        EXPECT_NE(error.find(c.saying), std::string::npos) << error;
        EXPECT_EQ(error.rfind("vornik: ", 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

// A script that cannot be run is not a bad setting: the run says so and ends as a failed script.
TEST(Environment, AScriptIsARegularFileOfAtMost16MiBReadWithoutWaiting) {
    testing_support::TempDir folder;
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    const auto sized = [&](const char* name, off_t size) {
        testing_support::writeFile(folder / name, "");
        EXPECT_EQ(::truncate((folder / name).c_str(), size), 0);
        return (folder / name).string();
    };
    // clang-format off
    const struct {
        std::string script;
        const char* saying;
    } cases[] = {
        {"/no/such/script",                         "No such file or directory"},
        {folder.path().string(),                    "it is not a regular file"},
        {"/dev/zero",                               "it is not a regular file"},
        {(folder / "pipe").string(),                "it is not a regular file"},
        {sized("large.txt", (off_t{16} << 20) + 1), "it is larger than 16 MiB"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Environment environment({{"VORNIK_DISPLAY", "headless"}, {"VORNIK_SCRIPT", c.script}});
        RunOptions options;
        std::string error;
        ASSERT_TRUE(ppc::startup::optionsFromEnvironment(&options, &error)) << error;
        EXPECT_EQ(options.scriptProblem, "vornik: cannot read the script \"" + c.script + "\": " + c.saying);
        EXPECT_TRUE(options.display.script.empty());
    }
}

TEST(Environment, UsableValuesFillTheOptions) {
    testing_support::TempDir folder;
    testing_support::writeFile(folder / "run.txt", "# a script\ntap 10 20\nsnapshot a.png\n");
    Environment environment({{"VORNIK_DISPLAY", "headless"},
                             {"VORNIK_SCALE", "3"},
                             {"VORNIK_SCRIPT", (folder / "run.txt").string()},
                             {"VORNIK_FONT", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
                             {"VORNIK_FAIL", "CreateWindowExW=8;MessageBoxW#2=14"},
                             {"VORNIK_DEVICE_DIR", (folder / "device").string()}});
    RunOptions options;
    std::string error;
    ASSERT_TRUE(ppc::startup::optionsFromEnvironment(&options, &error)) << error;
    EXPECT_EQ(options.display.backend, BackendKind::Headless);
    EXPECT_EQ(options.display.scale, 3);
    ASSERT_TRUE(options.display.scriptText) << "the script is read as it runs";
    EXPECT_EQ(ppc::display::parseScript(*options.display.scriptText).size(), 2u);
    EXPECT_EQ(options.display.scriptName, (folder / "run.txt").string());
    EXPECT_EQ(options.fontFile, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    EXPECT_EQ(options.faults, "CreateWindowExW=8;MessageBoxW#2=14");
    EXPECT_EQ(options.deviceRoot, folder / "device");
}

TEST(Environment, EachDisplayNameChoosesItsBackend) {
    // clang-format off
    const std::pair<const char*, BackendKind> cases[] = {
        {"window",   BackendKind::Window},
        {"sdl",      BackendKind::Sdl},
        {"headless", BackendKind::Headless},
    };
    // clang-format on
    for (const auto& [name, kind] : cases) {
        Environment environment(std::map<std::string, std::string>{{"VORNIK_DISPLAY", name}});
        RunOptions options;
        std::string error;
        ASSERT_TRUE(ppc::startup::optionsFromEnvironment(&options, &error)) << name << ": " << error;
        EXPECT_EQ(options.display.backend, kind) << name;
    }
}

TEST(Environment, AnEmptyScriptIsAScriptThatOnlyCloses) {
    testing_support::TempDir folder;
    testing_support::writeFile(folder / "empty.txt", "");
    Environment environment({{"VORNIK_DISPLAY", "headless"}, {"VORNIK_SCRIPT", (folder / "empty.txt").string()}});
    RunOptions options;
    std::string error;
    ASSERT_TRUE(ppc::startup::optionsFromEnvironment(&options, &error)) << error;
    EXPECT_TRUE(options.display.script.empty());
    EXPECT_EQ(options.display.scriptName, (folder / "empty.txt").string());
}

// The rules themselves are the core's; here, that start-up reads them.
TEST(Environment, LanguageAndTheLocaleChooseTheInterfaceLanguage) {
    // clang-format off
    const struct {
        std::map<std::string, std::string> values;
        ppc::UiLanguage language;
    } cases[] = {
        {{},                                               ppc::UiLanguage::French},
        {{{"LANG", "en_US.UTF-8"}},                        ppc::UiLanguage::English},
        {{{"LANG", "fr_FR.UTF-8"}},                        ppc::UiLanguage::French},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "C"}},       ppc::UiLanguage::French},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de:en"}}, ppc::UiLanguage::English},
        {{{"LANG", "es_ES.UTF-8"}},                        ppc::UiLanguage::English},
        {{{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", "en"}},      ppc::UiLanguage::English},
    };
    // clang-format on
    for (const auto& c : cases) {
        Environment environment(c.values);
        RunOptions options;
        std::string error;
        ASSERT_TRUE(ppc::startup::optionsFromEnvironment(&options, &error)) << error;
        EXPECT_EQ(options.uiLanguage, c.language) << c.values.size();
    }
}

TEST(Environment, NothingSetMeansTheWindowAtTheLargestScale) {
    Environment environment({});
    RunOptions options;
    std::string error;
    ASSERT_TRUE(ppc::startup::optionsFromEnvironment(&options, &error)) << error;
    EXPECT_EQ(options.display.backend, BackendKind::Window);
    EXPECT_EQ(options.display.scale, 0);
    EXPECT_TRUE(options.display.script.empty());
    EXPECT_TRUE(options.fontFile.empty());
    EXPECT_EQ(options.traceAreas, 0u);
}

// A name of VORNIK_TRACE that is no area's stops nothing: the run says so and traces the rest.
TEST(Environment, VornikTraceNamesTheAreasTraced) {
    const ppc::trace::AreaSet user = ppc::trace::parseAreas("user", nullptr);
    const ppc::trace::AreaSet gdi = ppc::trace::parseAreas("gdi", nullptr);
    const struct {
        const char* value;
        ppc::trace::AreaSet areas;
        const char* problem;  // the start of the line the run says, "" for none
    } cases[] = {
        {"user,gdi", user | gdi, ""},
        {"all", ppc::trace::kAllAreas, ""},
        {"users,gdi", gdi, "vornik: VORNIK_TRACE names \"users\", which is no area of the layer ("},
    };
    for (const auto& c : cases) {
        Environment environment(std::map<std::string, std::string>{{"VORNIK_TRACE", c.value}});
        RunOptions options;
        std::string error;
        ASSERT_TRUE(ppc::startup::optionsFromEnvironment(&options, &error)) << c.value << ": " << error;
        EXPECT_EQ(options.traceAreas, c.areas) << c.value;
        EXPECT_EQ(options.traceProblem.substr(0, std::string_view(c.problem).size()), c.problem) << c.value;
        EXPECT_EQ(options.traceProblem.empty(), *c.problem == '\0') << options.traceProblem;
    }
}

}  // namespace
