// Font files matched once and remembered from run to run: each state of the cache file, what a
// start uses from it and what it writes for the next.
// Sources: the layer's own: which host font stands for each of the device's faces.
#include <sys/stat.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>

#include <gtest/gtest.h>

#include "gdi/font_match.h"
#include "kernel/device_store.h"
#include "support/pinned_font.h"
#include "support/temp_dir.h"

namespace {

using ppc::gdi::FontFile;
using ppc::gdi::FontMatcher;
using ppc::gdi::FontRequest;
using ppc::gdi::RememberedFonts;

// fontconfig's stand-in: answers `answer` for regular requests and `boldAnswer` for bold ones, after
// a configuration that loads only once the test opens the gate.
struct StandIn {
    std::mutex lock;
    std::condition_variable opened;
    bool gateOpen = true;
    bool prepared = false;
    std::string answer;
    std::string boldAnswer;
    std::atomic<int> asked{0};  // in this process: a child's questions are the child's
    std::atomic<int> released{0};
};
StandIn standIn;

bool prepareStandIn() {
    std::unique_lock<std::mutex> hold(standIn.lock);
    // The wait ends in any case, so that a matcher that wrongly waits fails instead of hanging.
    standIn.opened.wait_for(hold, std::chrono::seconds(30), [] { return standIn.gateOpen; });
    standIn.prepared = true;
    return true;
}

bool lookUpStandIn(const FontRequest& request, FontFile* file) {
    ++standIn.asked;
    file->path = request.bold ? standIn.boldAnswer : standIn.answer;
    file->index = 0;
    return !file->path.empty();
}

void releaseStandIn() {
    ++standIn.released;
}

const ppc::gdi::FontSource kStandIn{prepareStandIn, lookUpStandIn, releaseStandIn};

void closeGate() {
    std::lock_guard<std::mutex> hold(standIn.lock);
    standIn.gateOpen = false;
    standIn.prepared = false;
}

void openGate() {
    {
        std::lock_guard<std::mutex> hold(standIn.lock);
        standIn.gateOpen = true;
    }
    standIn.opened.notify_all();
}

bool preparedYet() {
    std::lock_guard<std::mutex> hold(standIn.lock);
    return standIn.prepared;
}

struct FileState {
    bool exists = false;
    ino_t inode = 0;
};

FileState stateOf(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return {};
    return {true, status.st_ino};
}

class FontMatch : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_CACHE_HOME");
        savedCacheHome_ = old ? std::optional<std::string>(old) : std::nullopt;
        ::setenv("XDG_CACHE_HOME", (folder_ / "cache").c_str(), 1);
        cacheFolder_ = ppc::kernel::defaultCacheFolder();
        // Two font files of the test's own, so that nothing depends on the machine's fonts.
        const std::string face = testing_support::readFile(testing_support::pinnedFontFile());
        ASSERT_FALSE(face.empty());
        testing_support::writeFile(fontA(), face);
        testing_support::writeFile(fontB(), face);
        standIn.answer = fontA();
        standIn.boldAnswer = fontB();
        standIn.asked = 0;
        standIn.released = 0;
        openGate();
    }
    void TearDown() override {
        openGate();
        if (savedCacheHome_) ::setenv("XDG_CACHE_HOME", savedCacheHome_->c_str(), 1);
        else ::unsetenv("XDG_CACHE_HOME");
    }

    std::string fontA() const { return (folder_ / "fonts" / "a.ttf").string(); }
    std::string fontB() const { return (folder_ / "fonts" / "b.ttf").string(); }
    std::filesystem::path cacheFile() const { return std::filesystem::path(cacheFolder_) / "fonts"; }

    // One line of the cache file for a regular "Tahoma": the file with its size and time, moved by
    // the given amounts.
    static std::string line(const std::string& file, long long sizeChange = 0, long long secondsChange = 0) {
        struct stat status {};
        if (::stat(file.c_str(), &status) != 0) status = {};
        return "0\t0\t0\t" + std::to_string(status.st_size + sizeChange) + "\t" +
               std::to_string(status.st_mtim.tv_sec + secondsChange) + "\t" + std::to_string(status.st_mtim.tv_nsec) +
               "\tTahoma\t" + file + "\n";
    }

    // What a start with a fresh matcher remembers for `request` once it is done.
    FontFile remembered(const FontRequest& request) const {
        RememberedFonts fonts(cacheFolder_);
        fonts.read();
        FontFile file;
        fonts.find(request, &file);
        return file;
    }

    testing_support::TempDir folder_;
    std::string cacheFolder_;

private:
    std::optional<std::string> savedCacheHome_;
};

const std::string kHeader = "vornik font files 1\n";
constexpr char kGarbage[] =
    "\x7f"
    "ELF\0\1\2\3\n\t\t\t";

TEST_F(FontMatch, EachStateOfTheCacheGivesTheFileUsedAndWritten) {
    enum class Used { A, B };
    const struct {
        const char* state;
        std::string cache;  // the file's bytes; "(none)" for no file, "(folder)" for a folder in its place
        bool trusted;       // used at once, the source never prepared in this process
        Used used;
        bool written;  // the file replaced for the next start, which then remembers the source's answer
    } cases[] = {
        {"none", "(none)", false, Used::A, true},
        {"valid", kHeader + line(fontA()), true, Used::A, false},
        {"stale size", kHeader + line(fontA(), 1), false, Used::A, true},
        {"stale modification time", kHeader + line(fontA(), 0, -1), false, Used::A, true},
        {"missing file", kHeader + line((folder_ / "gone.ttf").string()), false, Used::A, true},
        {"garbage", std::string(kGarbage, sizeof kGarbage - 1), false, Used::A, true},
        {"a line out of form", kHeader + line(fontA()) + "0\t0\tx\t1\t1\t0\tArial\t/a.ttf\n", false, Used::A, true},
        {"a relative path", kHeader + "0\t0\t0\t1\t1\t0\tTahoma\tfonts/a.ttf\n", false, Used::A, true},
        {"no end of line", kHeader + line(fontA()).substr(0, line(fontA()).size() - 1), false, Used::A, true},
        {"huge", kHeader + line(fontA()) + std::string(100 * 1024, 'x') + "\n", false, Used::A, true},
        {"unreadable: a folder in its place", "(folder)", false, Used::A, false},
        // Seen after the first frame, by the check in a child process.
        {"answer changed", kHeader + line(fontB()), true, Used::B, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        std::filesystem::remove_all(cacheFolder_);
        if (c.cache == "(folder)") std::filesystem::create_directories(cacheFile());
        else if (c.cache != "(none)") testing_support::writeFile(cacheFile(), c.cache);
        const FileState before = stateOf(cacheFile());
        standIn.asked = 0;
        standIn.released = 0;
        if (c.trusted) closeGate();
        FontFile used;
        {
            FontMatcher matcher(kStandIn);
            matcher.start(cacheFolder_);
            ASSERT_TRUE(matcher.match({"Tahoma", false, false}, &used));
            EXPECT_EQ(preparedYet(), !c.trusted);
            openGate();
            FontFile again;
            ASSERT_TRUE(matcher.match({"Tahoma", false, false}, &again));
            EXPECT_EQ(again, used) << "one answer for the life of the process";
            matcher.recheck();
            matcher.finish(60'000);
            EXPECT_FALSE(matcher.prepared()) << "released after the first frame, or never prepared";
            FontFile after;
            ASSERT_TRUE(matcher.match({"Tahoma", false, false}, &after));
            EXPECT_EQ(after, used) << "still one answer";
        }
        EXPECT_EQ(used.path, c.used == Used::A ? fontA() : fontB());
        EXPECT_EQ(standIn.asked, c.trusted ? 0 : 1) << "asked in this process only when the cache was not trusted";
        EXPECT_EQ(standIn.released, c.trusted ? 0 : 1);
        const FileState after = stateOf(cacheFile());
        EXPECT_EQ(after.exists && (!before.exists || after.inode != before.inode), c.written);
        if (c.written) {
            EXPECT_EQ(remembered({"Tahoma", false, false}).path, fontA()) << "the source's answer, for next time";
        }
    }
}

// A request the cache does not hold, on a start that trusts the rest: the source is prepared here
// for it, and what was trusted is asked here too after the first frame, before it is released.
TEST_F(FontMatch, ARequestNotRememberedPreparesTheSourceHereAndTheRestIsCheckedHere) {
    standIn.answer = fontB();
    testing_support::writeFile(cacheFile(), kHeader + line(fontA()));
    FontMatcher matcher(kStandIn);
    matcher.start(cacheFolder_);
    FontFile file;
    ASSERT_TRUE(matcher.match({"Tahoma", false, false}, &file));
    EXPECT_EQ(file.path, fontA()) << "trusted";
    EXPECT_EQ(standIn.asked, 0);
    ASSERT_TRUE(matcher.match({"Tahoma", true, false}, &file));
    EXPECT_EQ(file.path, fontB());
    EXPECT_EQ(standIn.asked, 1);
    matcher.recheck();
    EXPECT_EQ(standIn.asked, 2) << "the trusted answer checked in this process, which has the source loaded";
    EXPECT_EQ(standIn.released, 1);
    EXPECT_FALSE(matcher.prepared());
    matcher.finish();
    EXPECT_EQ(remembered({"Tahoma", false, false}).path, fontB()) << "the regular answer changed meanwhile";
    EXPECT_EQ(remembered({"Tahoma", true, false}).path, fontB());
}

TEST_F(FontMatch, BoldAndItalicAreRememberedApartAndTheNextStartUsesEachAtOnce) {
    const FontRequest regular{"Tahoma", false, false}, bold{"Tahoma", true, false}, italic{"Tahoma", false, true};
    {
        FontMatcher first(kStandIn);
        first.start(cacheFolder_);
        FontFile file;
        for (const FontRequest& request : {regular, bold, italic}) ASSERT_TRUE(first.match(request, &file));
    }
    EXPECT_EQ(remembered(regular).path, fontA());
    EXPECT_EQ(remembered(bold).path, fontB());
    EXPECT_EQ(remembered(italic).path, fontA());
    EXPECT_EQ(remembered({"Verdana", false, false}).path, "");

    closeGate();
    FontMatcher next(kStandIn);
    next.start(cacheFolder_);
    FontFile file;
    ASSERT_TRUE(next.match(bold, &file));
    EXPECT_EQ(file.path, fontB());
    ASSERT_TRUE(next.match(italic, &file));
    EXPECT_EQ(file.path, fontA());
    EXPECT_FALSE(preparedYet());
    openGate();
}

TEST_F(FontMatch, WhatCannotBeWrittenCostsOnlyTheNextStartsTime) {
    // The cache home is a file: the folder cannot be made.
    testing_support::writeFile(folder_ / "cache", "a file");
    FontMatcher matcher(kStandIn);
    matcher.start(cacheFolder_);
    FontFile file;
    ASSERT_TRUE(matcher.match({"Tahoma", false, false}, &file));
    EXPECT_EQ(file.path, fontA());
    matcher.finish();
    EXPECT_FALSE(stateOf(cacheFile()).exists);
}

TEST_F(FontMatch, NoAnswerIsNoFaceAndNothingRemembered) {
    standIn.answer = "";
    testing_support::writeFile(cacheFile(), kHeader + line(fontA(), 1));
    FontMatcher matcher(kStandIn);
    matcher.start(cacheFolder_);
    FontFile file;
    EXPECT_FALSE(matcher.match({"Tahoma", false, false}, &file));
    matcher.finish();
    EXPECT_EQ(testing_support::readFile(cacheFile()), kHeader);
}

// With fontconfig itself: whatever face it gives this machine is what the next start uses.
TEST_F(FontMatch, FontconfigsAnswerIsTheNextStartsAnswer) {
    FontFile first;
    {
        FontMatcher matcher(ppc::gdi::fontconfigSource());
        matcher.start(cacheFolder_);
        ASSERT_TRUE(matcher.match({"Tahoma", false, false}, &first));
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(first.path)) << first.path;
    EXPECT_EQ(remembered({"Tahoma", false, false}), first);
    const FileState written = stateOf(cacheFile());

    FontMatcher next(ppc::gdi::fontconfigSource());
    next.start(cacheFolder_);
    FontFile file;
    ASSERT_TRUE(next.match({"Tahoma", false, false}, &file));
    EXPECT_EQ(file, first);
    // Checked again in a child process, with fontconfig itself.
    next.recheck();
    next.finish(60'000);
    EXPECT_EQ(stateOf(cacheFile()).inode, written.inode) << "an unchanged answer is not written again";
}

}  // namespace
