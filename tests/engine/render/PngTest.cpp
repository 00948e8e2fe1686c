// PNG in and out: rows flip between GL's bottom-up and the file's top-down, and bad files say so.
#include "engine/render/Png.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <vector>

namespace eng {
namespace {

std::string TempFile(const char* name) {
    return ::testing::TempDir() + name;
}

TEST(PngTest, WriteThenLoadKeepsPixelsAndOrientation) {
    // 3 x 2: bottom row red, green, blue; top row white, black, half-transparent grey.
    const uint8_t bottomUp[] = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                                255, 255, 255, 255, 0, 0,   0, 255, 128, 128, 128, 128};
    std::string path = TempFile("roundtrip.png");
    std::string error;
    ASSERT_TRUE(WritePng(path, 3, 2, bottomUp, &error)) << error;
    TexturePtr t = LoadPngTexture(path, &error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->name, "roundtrip");
    ASSERT_EQ(t->width, 3);
    ASSERT_EQ(t->height, 2);
    ASSERT_EQ(t->rgba.size(), sizeof(bottomUp));
    EXPECT_TRUE(std::equal(t->rgba.begin(), t->rgba.end(), bottomUp));

    // The file itself stores the top row first: decode it raw to check.
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TexturePtr again = DecodePngTexture(bytes.data(), bytes.size(), "mem");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->rgba[0], 255) << "bottom-left is red";
    EXPECT_EQ(again->rgba[1], 0);
}

TEST(PngTest, BadInputNamesTheFileAndTheReason) {
    std::string error;
    EXPECT_EQ(LoadPngTexture(TempFile("does-not-exist.png"), &error), nullptr);
    EXPECT_NE(error.find("does-not-exist.png"), std::string::npos);
    EXPECT_NE(error.find("cannot open"), std::string::npos);

    std::string junk = TempFile("junk.png");
    std::ofstream(junk) << "this is not a picture";
    error.clear();
    EXPECT_EQ(LoadPngTexture(junk, &error), nullptr);
    EXPECT_NE(error.find("junk.png"), std::string::npos);
    EXPECT_NE(error.find("not a readable PNG"), std::string::npos);

    const uint8_t pixel[4] = {1, 2, 3, 4};
    error.clear();
    EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", 1, 1, pixel, &error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
    EXPECT_FALSE(WritePng(TempFile("empty.png"), 0, 1, pixel, &error));
}

// /dev/full takes the open and refuses every byte, as a full disk does: the write must say so.
TEST(PngTest, AFullDiskIsAFailedWrite) {
    std::vector<uint8_t> pixels(64 * 64 * 4, 200);
    std::string error;
    EXPECT_FALSE(WritePng("/dev/full", 64, 64, pixels.data(), &error));
    EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
    EXPECT_NE(error.find("No space left"), std::string::npos) << error;
}

} // namespace
} // namespace eng
