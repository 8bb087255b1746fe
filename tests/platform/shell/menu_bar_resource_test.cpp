// The SHMENUBAR reader: what it takes from good data, and that it refuses every cut and every excess.
// Sources: the program's need: the menu bar's description (SHMENUBAR) as the program's resources hold it; refusing a
// damaged one is the layer's choice.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "shell/menu_bar_resource.h"
#include "support/le_bytes.h"

namespace {

using ppc::shell::MenuBarDescription;
using ppc::shell::readMenuBarDescription;

using testing_support::wordBytes;

// A drop-down text button and an image button.
const std::vector<unsigned char> kTwoButtons = wordBytes(
    {400, 2, 0xFFFE, 40014, 4, 0x18, 40006, 0, 0, 3, 40020, 0, 0, 0, 0, 1});

TEST(MenuBarResource, ReadsTheMenuAndEachButton) {
    MenuBarDescription read;
    ASSERT_TRUE(readMenuBarDescription(kTwoButtons, &read));
    EXPECT_EQ(read.menuId, 400);
    ASSERT_EQ(read.buttons.size(), 2u);
    EXPECT_EQ(read.buttons[0].image, -2) << "I_IMAGENONE is a signed word";
    EXPECT_EQ(read.buttons[0].command, 40014);
    EXPECT_EQ(read.buttons[0].state, 4);
    EXPECT_EQ(read.buttons[0].style, 0x18);
    EXPECT_EQ(read.buttons[0].captionId, 40006);
    EXPECT_EQ(read.buttons[0].popupIndex, 0);
    EXPECT_EQ(read.buttons[1].image, 3);
    EXPECT_EQ(read.buttons[1].command, 40020);
    EXPECT_EQ(read.buttons[1].popupIndex, 1);
}

TEST(MenuBarResource, NoButtonsIsABar) {
    MenuBarDescription read;
    ASSERT_TRUE(readMenuBarDescription(wordBytes({123, 0}), &read));
    EXPECT_EQ(read.menuId, 123);
    EXPECT_TRUE(read.buttons.empty());
}

TEST(MenuBarResource, EveryTruncationIsRefusedAndLeavesTheResultAlone) {
    for (std::size_t length = 0; length < kTwoButtons.size(); ++length) {
        MenuBarDescription read;
        read.menuId = 7;
        const std::vector<unsigned char> cut(kTwoButtons.begin(),
                                             kTwoButtons.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(readMenuBarDescription(cut, &read)) << length << " bytes";
        EXPECT_EQ(read.menuId, 7) << length << " bytes";
    }
}

TEST(MenuBarResource, MalformedDescriptionsAreRefused) {
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    std::vector<unsigned char> oneMoreByte = kTwoButtons;
    oneMoreByte.push_back(0);
    std::vector<unsigned char> oneMoreWord = kTwoButtons;
    oneMoreWord.insert(oneMoreWord.end(), {0, 0});
    // clang-format off
    const Case cases[] = {
        {"a byte after the buttons",        oneMoreByte},
        {"a word after the buttons",        oneMoreWord},
        {"a count beyond the data",         wordBytes({400, 3, 0xFFFE, 40014, 4, 0x18, 40006, 0, 0})},
        {"the largest count on one button", wordBytes({400, 0xFFFF, 0xFFFE, 40014, 4, 0x18, 40006, 0, 0})},
        {"a state that is not a byte",      wordBytes({400, 1, 0xFFFE, 40014, 0x104, 0x18, 40006, 0, 0})},
        {"a style that is not a byte",      wordBytes({400, 1, 0xFFFE, 40014, 4, 0x118, 40006, 0, 0})},
    };
    // clang-format on
    for (const Case& c : cases) {
        MenuBarDescription read;
        EXPECT_FALSE(readMenuBarDescription(c.bytes, &read)) << c.what;
    }
}

}  // namespace
