// The headless backend: a script's inputs in order, snapshots of the presented screen, failures.
// Sources: the layer's own: its screen and backends, which no call of the device describes.
#include <gtest/gtest.h>

#include <ostream>

#include <windows.h>

#include <csignal>
#include <string>
#include <vector>

#include "display/display.h"
#include "support/case_names.h"
#include "support/png_file.h"
#include "support/temp_dir.h"

namespace {

namespace display = ppc::display;
using display::InputEvent;
using testing_support::TempDir;

std::string describe(const InputEvent& input) {
    switch (input.type) {
        case InputEvent::Type::StylusDown: return "down";
        case InputEvent::Type::StylusMove: return "move";
        case InputEvent::Type::StylusUp: return "up";
        case InputEvent::Type::Tap: return "tap " + std::to_string(input.x) + " " + std::to_string(input.y);
        case InputEvent::Type::Press: {
            std::string label;
            for (const char16_t unit : input.label) label += unit < 0x80 ? static_cast<char>(unit) : '?';
            return "press " + label;
        }
        case InputEvent::Type::Key:
            return "key " + std::to_string(input.key) + (input.shift ? "+shift" : "") + (input.ctrl ? "+ctrl" : "");
        case InputEvent::Type::Char: return "char " + std::to_string(static_cast<unsigned>(input.character));
        case InputEvent::Type::Close: return "close";
    }
    return "?";
}

class Headless : public testing::Test {
protected:
    void TearDown() override { display::close(); }

    void openWith(std::vector<display::ScriptCommand> script, std::string name = "demo.txt") {
        display::Options options;
        options.backend = display::BackendKind::Headless;
        options.script = std::move(script);
        options.scriptName = std::move(name);
        std::string error;
        ASSERT_TRUE(display::open(options, &error)) << error;
    }

    static std::vector<std::string> take(int count) {
        std::vector<std::string> events;
        for (int i = 0; i < count; ++i) events.push_back(describe(display::waitForInput()));
        return events;
    }

    static void fill(int left, int top, int right, int bottom, std::uint32_t colour) {
        ppc::Surface& screen = display::screen();
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) screen.at(x, y) = colour;
        }
        screen.markChanged(left, top, right, bottom);
    }
};

TEST_F(Headless, GivesTheScriptsInputsInOrderThenCloseForever) {
    openWith(
        display::parseScript("# demo\ntap 10 20\npress Nouvelle partie\ntype a\xC3\xA9\xF0\x9F\x98\x80\n"
                             "key Shift+Tab\nkey Enter\nkey Ctrl+N\nclose\ntap 1 2\n"));
    EXPECT_EQ(take(13), (std::vector<std::string>{"tap 10 20", "press Nouvelle partie", "char 97", "char 233",
                                                  "char 55357", "char 56832", "key 9+shift", "key 13", "key 78+ctrl",
                                                  "close", "tap 1 2", "close", "close"}));
    EXPECT_FALSE(display::scriptFailed());
}

TEST_F(Headless, RunsCallsInTheirPlaceAndSkipsEmptyText) {
    std::vector<std::string> seen;
    openWith({display::call([&seen] { seen.push_back("first call"); }), display::typeText(u""), display::key(VK_ESCAPE),
              display::call([&seen] { seen.push_back("second call"); })});
    EXPECT_EQ(describe(display::waitForInput()), "key 27");
    EXPECT_EQ(seen, std::vector<std::string>{"first call"});
    EXPECT_EQ(describe(display::waitForInput()), "close");
    EXPECT_EQ(seen, (std::vector<std::string>{"first call", "second call"}));
}

TEST_F(Headless, SnapshotShowsThePresentedScreenNotADrawingUnderWay) {
    TempDir folder;
    const std::string presented = (folder / "presented.png").string();
    const std::string later = (folder / "later.png").string();
    openWith({display::snapshot(presented), display::call([] { fill(0, 0, 240, 320, 0x0000FF); }),
              display::snapshot(presented + ".again"), display::tap(1, 1), display::snapshot(later)});
    fill(5, 6, 8, 10, 0xC08040);

    EXPECT_EQ(describe(display::waitForInput()), "tap 1 1");
    ppc::Surface image;
    ASSERT_TRUE(testing_support::readPng(presented, &image));
    ASSERT_EQ(image.width, display::kScreenWidth);
    ASSERT_EQ(image.height, display::kScreenHeight);
    EXPECT_EQ(testing_support::pixelAt(image, 5, 6), "#C08040");
    EXPECT_EQ(testing_support::pixelAt(image, 7, 9), "#C08040");
    EXPECT_EQ(testing_support::pixelAt(image, 8, 9), "#FFFFFF");  // an opened screen is white
    EXPECT_EQ(testing_support::pixelAt(image, 7, 10), "#FFFFFF");
    ppc::Surface again;
    ASSERT_TRUE(testing_support::readPng(presented + ".again", &again));
    EXPECT_EQ(again.pixels, image.pixels);

    EXPECT_EQ(describe(display::waitForInput()), "close");
    ppc::Surface after;
    ASSERT_TRUE(testing_support::readPng(later, &after));
    EXPECT_EQ(testing_support::pixelAt(after, 5, 6), "#0000FF");
    EXPECT_EQ(testing_support::pixelAt(after, 239, 319), "#0000FF");
}

TEST_F(Headless, PresentAnswersWhetherAnythingChanged) {
    EXPECT_FALSE(display::present()) << "nothing is open";
    openWith({});
    EXPECT_TRUE(display::present()) << "an opened screen is presented whole";
    const double first = display::lastPresentTime();
    EXPECT_GT(first, 0.0);
    EXPECT_FALSE(display::present());
    EXPECT_EQ(display::lastPresentTime(), first) << "nothing was presented";
    display::screen().markChanged(300, 400, 310, 410);
    EXPECT_FALSE(display::present()) << "a change off the screen is no change";
    fill(0, 0, 1, 1, 0x123456);
    EXPECT_TRUE(display::present());
    EXPECT_FALSE(display::screen().hasChanges());
    EXPECT_FALSE(display::present());
}

struct FailureCase {
    const char* name;
    std::string script;
    std::vector<std::string> events;  // up to the failure, which closes
    std::string report;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class HeadlessFailure : public Headless, public testing::WithParamInterface<FailureCase> {};

TEST_P(HeadlessFailure, IsReportedWithItsLineAndEndsTheRun) {
    openWith(display::parseScript(GetParam().script));
    testing::internal::CaptureStderr();
    std::vector<std::string> events;
    for (std::size_t i = 0; i < GetParam().events.size(); ++i) {
        events.push_back(describe(display::waitForInput()));
        if (events.back() == "press Quitter") display::failCurrentCommand("no button \"Quitter\" is shown");
    }
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(events, GetParam().events);
    EXPECT_EQ(report, GetParam().report);
    EXPECT_TRUE(display::scriptFailed());
    EXPECT_EQ(describe(display::waitForInput()), "close") << "the rest of the script is dropped";
    display::close();
    EXPECT_TRUE(display::scriptFailed()) << "the run still fails after the display is closed";
}

const std::vector<FailureCase> kFailures = {
    {"invalid_line", "tap 1 2\n\nwave\ntap 3 4\n", {"tap 1 2", "close"}, "demo.txt:3: unknown command \"wave\"\n"},
    {"label_not_found",
     "tap 1 2\n# then\npress Quitter\ntap 3 4\n",
     {"tap 1 2", "press Quitter", "close"},
     "demo.txt:3: no button \"Quitter\" is shown\n"},
    {"snapshot_not_written",
     "snapshot /nonexistent-folder/shot.png\ntap 3 4\n",
     {"close"},
     "demo.txt:1: cannot write the snapshot: /nonexistent-folder/shot.png: No such file or directory\n"},
};

INSTANTIATE_TEST_SUITE_P(Table, HeadlessFailure, testing::ValuesIn(kFailures),
                         testing_support::namedBy(&FailureCase::name));

TEST_F(Headless, FailureOfATypedTextStopsItsCharacters) {
    openWith(display::parseScript("type abc\ntap 1 1"), "typing.txt");
    EXPECT_EQ(describe(display::waitForInput()), "char 97");
    testing::internal::CaptureStderr();
    display::failCurrentCommand("nothing has the focus");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "typing.txt:1: nothing has the focus\n");
    EXPECT_EQ(take(2), (std::vector<std::string>{"close", "close"}));
}

TEST_F(Headless, CommandsBuiltInCppAreNumberedByTheirPlace) {
    openWith({display::tap(1, 1), display::press(u"Options")}, "");
    take(2);
    testing::internal::CaptureStderr();
    display::failCurrentCommand("no such button");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "script:2: no such button\n");
}

TEST_F(Headless, OpeningAgainStartsWithoutTheOldFailure) {
    openWith(display::parseScript("wave"));
    testing::internal::CaptureStderr();
    display::waitForInput();
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(display::scriptFailed());
    openWith({display::tap(2, 2)});
    EXPECT_FALSE(display::scriptFailed());
    EXPECT_EQ(describe(display::waitForInput()), "tap 2 2");
}

class HeadlessSignal : public Headless, public testing::WithParamInterface<int> {};

TEST_P(HeadlessSignal, EachSignalIsOneCloseBeforeTheNextCommand) {
    const int number = GetParam();
    openWith({display::call([number] {
                  std::raise(number);
                  std::raise(number);
              }),
              display::tap(4, 5)});
    EXPECT_EQ(take(4), (std::vector<std::string>{"close", "close", "tap 4 5", "close"}));
    EXPECT_FALSE(display::scriptFailed());
}

INSTANTIATE_TEST_SUITE_P(CloseSignals, HeadlessSignal, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& param) {
                             return std::string(sigabbrev_np(param.param));
                         });

TEST_F(Headless, ClosingGivesTheSignalsBackToThePreviousHandler) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    ASSERT_EQ(sigaction(SIGHUP, &ignore, &before), 0);
    openWith({});
    struct sigaction during {};
    sigaction(SIGHUP, nullptr, &during);
    EXPECT_NE(during.sa_handler, SIG_IGN);
    display::close();
    struct sigaction after {};
    sigaction(SIGHUP, &before, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
}

TEST(HeadlessClosed, WaitingWithNothingOpenIsAClose) {
    EXPECT_FALSE(display::isOpen());
    EXPECT_EQ(describe(display::waitForInput()), "close");
}

}  // namespace
