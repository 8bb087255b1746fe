// The tests' private X server: a start that fails says why in Xvfb's own words.
// Sources: the layer's own: its screen and backends, which no call of the device describes.
#include <gtest/gtest.h>

#include <string>

#include "support/xvfb.h"

namespace {

TEST(XvfbServer, AStartThatFailsGivesWhatXvfbSaid) {
    const testing_support::XvfbServer server("800x700x24", {"-no-such-option"});
    ASSERT_FALSE(server.running());
    EXPECT_NE(server.error().find("Unrecognized option: -no-such-option"), std::string::npos) << server.error();
    EXPECT_LT(server.error().size(), 4000u) << "the usage that follows, shortened";
}

TEST(XvfbServer, AStartThatWorksHasADisplayAndNoError) {
    const testing_support::XvfbServer server;
    ASSERT_TRUE(server.running()) << server.error();
    EXPECT_EQ(server.display().front(), ':');
    EXPECT_EQ(server.error(), "");
}

}  // namespace
