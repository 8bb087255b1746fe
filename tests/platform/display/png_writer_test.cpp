// PNG snapshots: every pixel comes back as written; a file that cannot be written says why.
// Sources: the layer's own: its screen and backends, which no call of the device describes.
#include <gtest/gtest.h>

#include <filesystem>

#include "display/png_writer.h"
#include "support/png_file.h"
#include "support/temp_dir.h"

namespace {

TEST(PngWriter, WritesEveryPixelAsItIs) {
    testing_support::TempDir folder;
    ppc::Surface image(7, 3);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        image.pixels[i] = static_cast<std::uint32_t>(i * 0x0A1B2C) & 0xFFFFFF;
    }
    image.at(0, 0) = 0xFFFFFF;
    image.at(6, 2) = 0x000001;
    std::string error;
    ASSERT_TRUE(ppc::display::writePng(image, (folder / "small.png").string(), &error)) << error;
    ppc::Surface back;
    ASSERT_TRUE(testing_support::readPng(folder / "small.png", &back));
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.pixels, image.pixels);
}

TEST(PngWriter, RefusesWhatItCannotWriteAndLeavesNoFile) {
    testing_support::TempDir folder;
    std::string error;
    EXPECT_FALSE(ppc::display::writePng(ppc::Surface(2, 2), (folder / "none" / "a.png").string(), &error));
    EXPECT_NE(error.find("none/a.png: No such file or directory"), std::string::npos) << error;
    EXPECT_FALSE(ppc::display::writePng(ppc::Surface(), (folder / "empty.png").string(), &error));
    EXPECT_EQ(error, "the image is empty");
    EXPECT_FALSE(std::filesystem::exists(folder / "empty.png"));
    EXPECT_FALSE(ppc::display::writePng(ppc::Surface(1, 1), "", nullptr));
}

TEST(PngWriter, AFullDiskIsAFailure) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    std::string error;
    EXPECT_FALSE(ppc::display::writePng(ppc::Surface(64, 64), "/dev/full", &error));
    EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
}

}  // namespace
