// Start-up as a person meets it: the exit codes, the lines on standard error, and WinMain's run.
// Sources: the layer's own: its start-up, settings and exit codes, which no call of the device describes.
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "startup/exit_codes.h"
#include "support/background_process.h"
#include "support/child_process.h"
#include "support/png_file.h"
#include "support/snapshot_pipe.h"
#include "support/temp_dir.h"

namespace {

using testing_support::ChildResult;

// Runs SCREEN_PROGRAM as a child process with a prepared environment and a temporary folder, then
// compares its exit code, standard output and number of error lines. One test walks a table of
// these cases, each in a fresh folder; another gives the program no display to open. The font test
// instead keeps one folder across three runs, because what an earlier run leaves in the cache is
// what the later ones are checked against, so their order matters.
struct StartCase {
    const char* what;
    std::map<std::string, std::string> settings;  // besides a headless display and a device folder
    std::string script;                           // "" for none
    // Puts an ordinary file at the device folder's path before the start, so no folder can be
    // opened or made there.
    bool deviceIsAFile;
    int exitCode;
    std::string output;  // the program prints "down X Y" for each tap on its window
    int errorLines;
};

TEST(RunProgram, ExitCodesAndWhatTheyLeaveOnStandardError) {
    // A tap at 200 100 is printed as 200 74: x is unchanged and y is 26 less, since the program
    // reports its window's coordinates and not the screen's. When a script fails at its second
    // line, the first has already taken effect, so its output is still expected. The two faults in
    // the program's calls end with different codes, 1 and 16, and write no error line.
    const StartCase cases[] = {
        {"a normal run ends with WinMain's result", {}, "tap 200 100\npress OK\n", false, 0, "down 200 74\n", 0},
        {"no script: its end closes at once", {}, "", false, 0, "", 0},
        {"a bad setting stops before the program",
         {{"VORNIK_SCALE", "-1"}},
         "",
         false,
         ppc::startup::kExitBadSetting,
         "",
         1},
        {"an unusable store is said, and the program runs all the same",
         {},
         "tap 200 100\npress OK\n",
         true,
         0,
         "down 200 74\n",
         1},
        {"a script line that cannot be carried out fails the run",
         {},
         "tap 200 100\npress Ailleurs\n",
         false,
         ppc::startup::kExitScriptFailed,
         "down 200 74\n",
         1},
        {"a fault reaches the program's own calls", {{"VORNIK_FAIL", "RegisterClassW=8"}}, "", false, 1, "", 0},
        {"but not the layer's windows", {{"VORNIK_FAIL", "CreateWindowExW=8"}}, "", false, 16, "", 0},
        {"the store's fault", {{"VORNIK_FAIL", "DeviceStore=5"}}, "", false, 0, "", 1},
    };
    for (const StartCase& c : cases) {
        testing_support::TempDir folder;
        // The case's settings go in first and the common ones are assigned over them, so a case
        // cannot change the display or the device folder through its settings.
        std::map<std::string, std::string> environment = c.settings;
        environment["VORNIK_DISPLAY"] = "headless";
        // Without a script the setting is left out altogether, and no script file is made.
        if (!c.script.empty()) {
            testing_support::writeFile(folder / "script.txt", c.script);
            environment["VORNIK_SCRIPT"] = (folder / "script.txt").string();
        }
        if (c.deviceIsAFile) testing_support::writeFile(folder / "device", "not a folder");
        environment["VORNIK_DEVICE_DIR"] = (folder / "device").string();
        const ChildResult end = testing_support::runChild({SCREEN_PROGRAM}, environment);
        EXPECT_EQ(end.exitCode, c.exitCode) << c.what << "\n" << end.errors;
        EXPECT_EQ(end.output, c.output) << c.what;
        // Counts line ends, so a last line without one would not be counted.
        EXPECT_EQ(std::count(end.errors.begin(), end.errors.end(), '\n'), c.errorLines) << c.what << "\n" << end.errors;
    }
}

// VORNIK_TRACE: a run without refusals says nothing; a refused call is one line; a name of no area
// is said once and the rest traced.
TEST(RunProgram, TheTraceSaysEachRefusedCallInOneLine) {
    const std::string refused = "vornik: trace user: RegisterClassW: made to fail by VORNIK_FAIL (8)\n";
    const std::string unknown =
        "vornik: VORNIK_TRACE names \"users\", which is no area of the layer (core, display, kernel, registry, "
        "gdi, resources, user, controls, commctrl, shell, or all); it is ignored\n";
    const struct {
        const char* trace;  // nullptr: unset
        const char* faults;
        int exitCode;
        std::string errors;
    } cases[] = {
        {"all", "", 0, ""},
        {"all", "RegisterClassW=8", 1, refused},
        {nullptr, "RegisterClassW=8", 1, ""},
        {"gdi,shell", "RegisterClassW=8", 1, ""},
        {"users,user", "RegisterClassW=8", 1, unknown + refused},
    };
    for (const auto& c : cases) {
        testing_support::TempDir folder;
        testing_support::writeFile(folder / "script.txt", "tap 200 100\npress OK\n");
        std::map<std::string, std::string> environment = {{"VORNIK_DISPLAY", "headless"},
                                                          {"VORNIK_SCRIPT", (folder / "script.txt").string()},
                                                          {"VORNIK_DEVICE_DIR", (folder / "device").string()}};
        if (c.trace) environment["VORNIK_TRACE"] = c.trace;
        if (*c.faults) environment["VORNIK_FAIL"] = c.faults;
        const ChildResult end = testing_support::runChild({SCREEN_PROGRAM}, environment);
        const std::string what = std::string(c.trace ? c.trace : "unset") + " with " + c.faults;
        EXPECT_EQ(end.exitCode, c.exitCode) << what << "\n" << end.errors;
        EXPECT_EQ(end.errors, c.errors) << what;
    }
}

TEST(RunProgram, WithoutADisplayTheProgramDoesNotStart) {
    testing_support::TempDir folder;
    // The X display is a number no server is expected to answer and the Wayland name is emptied,
    // which leaves the window display nothing to connect to.
    const ChildResult end = testing_support::runChild({SCREEN_PROGRAM},
                                                      {{"DISPLAY", ":987"},
                                                       {"WAYLAND_DISPLAY", ""},
                                                       {"VORNIK_DISPLAY", "window"},
                                                       {"VORNIK_DEVICE_DIR", (folder / "device").string()}});
    EXPECT_EQ(end.exitCode, ppc::startup::kExitNoDisplay);
    EXPECT_EQ(end.output, "") << "WinMain never ran";
    EXPECT_EQ(end.errors.rfind("vornik: ", 0), 0u) << end.errors;
    EXPECT_EQ(std::count(end.errors.begin(), end.errors.end(), '\n'), 1) << end.errors;
}

// Without VORNIK_FONT, the file fontconfig matched is remembered in the cache folder (never in the
// device folder) and the next start finds it as it left it; a pinned font bypasses all this.
TEST(RunProgram, TheMatchedFontFileIsRememberedOutsideTheDeviceFolderUnlessAFontIsPinned) {
    testing_support::TempDir folder;
    const std::filesystem::path cache = folder / "cache" / "vornik" / "fonts";
    // The two environments differ in VORNIK_FONT alone. They share the cache and device folders,
    // so a cache file that appears in one run and not in the other comes from the font setting.
    const std::map<std::string, std::string> pinned = {{"VORNIK_DISPLAY", "headless"},
                                                       {"XDG_CACHE_HOME", (folder / "cache").string()},
                                                       {"VORNIK_DEVICE_DIR", (folder / "device").string()}};
    std::map<std::string, std::string> matched = pinned;
    matched["VORNIK_FONT"] = "";

    // The pinned run has to come first: once a matched run has made the cache folder, its absence
    // could no longer show anything.
    ASSERT_EQ(testing_support::runChild({SCREEN_PROGRAM}, pinned).exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "cache"));

    const ChildResult first = testing_support::runChild({SCREEN_PROGRAM}, matched);
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    const std::string remembered = testing_support::readFile(cache);
    // The file must open with this heading line. The next check looks for a family name between
    // tabs followed by a slash, that is, an absolute path stored after the name.
    EXPECT_EQ(remembered.rfind("vornik font files 1\n", 0), 0u) << remembered;
    EXPECT_NE(remembered.find("\tTahoma\t/"), std::string::npos) << remembered;
    // Taken between the two matched runs. Rewriting the file with the same content would pass the
    // comparison of text, and only the unchanged time shows that the second run left it alone.
    const auto written = std::filesystem::last_write_time(cache);
    const ChildResult second = testing_support::runChild({SCREEN_PROGRAM}, matched);
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_EQ(testing_support::readFile(cache), remembered);
    EXPECT_EQ(std::filesystem::last_write_time(cache), written);
    // The iterator throws if the device folder does not exist, so this also relies on the runs
    // having created it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "device"))
        EXPECT_NE(entry.path().filename(), "fonts") << entry.path();
}

// A fontconfig of the test's own: one font folder, where "Tahoma" is DejaVu Sans Mono once that face
// is there, and DejaVu Sans, the folder's other face, until then.
class PrivateFonts {
public:
    PrivateFonts() {
        std::filesystem::create_directories(fonts());
        install("DejaVuSans.ttf");
        testing_support::writeFile(folder_ / "fonts.conf", R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>)" + fonts().string() + R"(</dir>
  <cachedir>)" + (folder_ / "fontconfig-cache").string() + R"(</cachedir>
  <match target="pattern">
    <test name="family"><string>Tahoma</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>DejaVu Sans Mono</string></edit>
  </match>
</fontconfig>
)");
    }

    std::filesystem::path fonts() const { return folder_ / "fonts"; }
    std::filesystem::path cache() const { return folder_ / "cache" / "vornik" / "fonts"; }

    // A face of the system's into the folder, or out of it; the folder's time moves either way, as
    // fontconfig needs to see it.
    void install(const std::string& face) {
        std::filesystem::copy_file(std::filesystem::path(kSystemFonts) / face, fonts() / face);
        touchFolder();
    }
    void remove(const std::string& face) {
        std::filesystem::remove(fonts() / face);
        touchFolder();
    }

    // The program's environment: headless on a device of its own, its font files matched here.
    std::map<std::string, std::string> environment(const std::filesystem::path& script) const {
        return {{"VORNIK_DISPLAY", "headless"},
                {"VORNIK_SCRIPT", script.string()},
                {"VORNIK_FONT", ""},
                {"FONTCONFIG_FILE", (folder_ / "fonts.conf").string()},
                {"XDG_CACHE_HOME", (folder_ / "cache").string()},
                {"VORNIK_DEVICE_DIR", (folder_ / "device").string()}};
    }

    // The screen of a run that taps at `x` (200: a box saying "Vous avez gagné", 100: one asking
    // "Abandonner ?"), with `font` pinned or, when empty, the font files matched here.
    ppc::Surface screenOfARun(const std::string& font = "", int x = 200) {
        const std::filesystem::path shot = folder_ / ("shot" + std::to_string(++runs_) + ".png");
        testing_support::writeFile(folder_ / "script.txt",
                                   "tap " + std::to_string(x) + " 100\nsnapshot " + shot.string() + "\n");
        std::map<std::string, std::string> settings = environment(folder_ / "script.txt");
        settings["VORNIK_FONT"] = font;
        const testing_support::ChildResult end = testing_support::runChild({SCREEN_PROGRAM}, settings);
        EXPECT_EQ(end.exitCode, 0) << end.errors;
        ppc::Surface screen;
        EXPECT_TRUE(testing_support::readPng(shot, &screen)) << end.errors;
        return screen;
    }

    // Whether the cache names `face` of the folder for the regular "Tahoma", waiting for the check
    // that follows a start's first frame (the start waits for it, a while).
    bool remembers(const std::string& face) const {
        const std::string line = "\tTahoma\t" + (fonts() / face).string() + "\n";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;) {
            if (testing_support::readFile(cache()).find(line) != std::string::npos) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

private:
    static constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu";

    void touchFolder() {
        std::filesystem::last_write_time(
            fonts(), std::filesystem::last_write_time(fonts()) + ++moves_ * std::chrono::seconds(7));
    }

    testing_support::TempDir folder_;
    int runs_ = 0;
    int moves_ = 0;
};

bool sameScreen(const ppc::Surface& a, const ppc::Surface& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// A start trusts the font files it remembered, as they were; after its first frame it asks again,
// so that a face installed since is used from the next start, and a face removed at once.
TEST(RunProgram, AFontInstalledOrRemovedSinceTheLastStartIsFoundByTheNext) {
    PrivateFonts fonts;
    const ppc::Surface sans = fonts.screenOfARun("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    const ppc::Surface mono = fonts.screenOfARun("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    ASSERT_FALSE(sameScreen(sans, mono)) << "the box's text shows the face";

    EXPECT_TRUE(sameScreen(fonts.screenOfARun(), sans)) << "the first start: fontconfig's choice";
    EXPECT_TRUE(fonts.remembers("DejaVuSans.ttf"));

    fonts.install("DejaVuSansMono.ttf");
    EXPECT_TRUE(sameScreen(fonts.screenOfARun(), sans)) << "what was remembered, as it was, is trusted";
    EXPECT_TRUE(fonts.remembers("DejaVuSansMono.ttf")) << "and the installed face found after the first frame";
    EXPECT_TRUE(sameScreen(fonts.screenOfARun(), mono)) << "the next start uses it";

    fonts.remove("DejaVuSansMono.ttf");
    EXPECT_TRUE(sameScreen(fonts.screenOfARun(), sans)) << "a removed face is not used";
    EXPECT_TRUE(fonts.remembers("DejaVuSans.ttf"));
}

// Glyphs are remembered with the font files: a start draws what it drew before without FreeType,
// and what it never drew with FreeType, as the start that first drew it did.
TEST(RunProgram, RememberedGlyphsShowAsFreetypeDrawsThem) {
    PrivateFonts fonts;
    const std::string sansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const ppc::Surface won = fonts.screenOfARun(sansFile), asked = fonts.screenOfARun(sansFile, 100);
    EXPECT_TRUE(sameScreen(fonts.screenOfARun(), won)) << "drawn by FreeType, and remembered";
    EXPECT_TRUE(sameScreen(fonts.screenOfARun(), won)) << "drawn from what was remembered";
    EXPECT_TRUE(sameScreen(fonts.screenOfARun("", 100), asked)) << "other characters, in a face remembered";
    EXPECT_TRUE(sameScreen(fonts.screenOfARun("", 100), asked));
    EXPECT_TRUE(sameScreen(fonts.screenOfARun(), won));
}

// What a start that trusts its font files and glyphs has mapped while it runs, in a box: neither
// fontconfig with its XML parser nor FreeType.
TEST(RunProgram, AWarmStartMapsNeitherFontconfigNorFreetype) {
    PrivateFonts fonts;
    fonts.screenOfARun();
    ASSERT_TRUE(fonts.remembers("DejaVuSans.ttf"));

    testing_support::TempDir folder;
    const std::filesystem::path moment = folder / "moment.pipe", release = folder / "release.pipe";
    for (const auto& pipe : {moment, release}) ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    testing_support::writeFile(folder / "held.txt",
                               "tap 200 100\nsnapshot " + moment.string() + "\nsnapshot " + release.string() + "\n");
    testing_support::BackgroundProcess program({SCREEN_PROGRAM}, fonts.environment(folder / "held.txt"));
    ASSERT_TRUE(program.started());
    ASSERT_FALSE(testing_support::readPipe(moment, program.pid()).empty()) << program.errors();
    // Held until the second pipe is read.
    const std::string maps = testing_support::readFile("/proc/" + std::to_string(program.pid()) + "/maps");
    testing_support::readPipe(release, program.pid());
    const testing_support::ChildResult end = program.wait(60);
    EXPECT_EQ(end.exitCode, 0) << end.errors;
    ASSERT_NE(maps.find("libc.so"), std::string::npos) << maps;
    for (const char* library : {"libfontconfig", "libexpat", "libfreetype"}) {
        EXPECT_EQ(maps.find(library), std::string::npos) << library << "\n" << maps;
    }
}

}  // namespace
