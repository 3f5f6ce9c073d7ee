// The texture size rule: power-of-two squares keep their size, anything else is padded
// to the next power of two up to 4096, and larger pictures are refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>
#include "platform/ImageFile.h"
#include "platform/PngFile.h"
#include "render/TextureImage.h"
#include "render/TextureTable.h"
#include "support/ScopedWorkingDirectory.h"

TEST(TextureSide, PadsToAPowerOfTwoSquareUpTo4096) {
    const struct {
        int width, height, side;
    } cases[] = {
        {100, 60, 128}, {64, 64, 64},   {1024, 1024, 1024}, {600, 10, 1024}, {512, 200, 512},
        {513, 2, 1024}, {3, 3, 4},      {1, 1, 1},          {1, 2, 2},       {0, 5, 0},
        {64, 32, 64},   {2, 600, 1024}, {640, 480, 1024},   {4096, 3000, 4096}, {4097, 2, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextureSide(c.width, c.height), c.side) << c.width << " x " << c.height;
    }
}

TEST(TextureSize, PadsEachSideOnItsOwnAndRefusesWhatTextureSideRefuses) {
    const struct {
        int width, height;
        bool made;
        int textureWidth, textureHeight;
    } cases[] = {
        {440, 110, true, 512, 128}, {100, 60, true, 128, 64}, {64, 64, true, 64, 64},
        {1024, 1024, true, 1024, 1024}, {3, 1, true, 4, 1}, {600, 10, true, 1024, 16}, {640, 480, true, 1024, 512},
        {5000, 10, false, 0, 0}, {0, 5, false, 0, 0},
    };
    for (const auto& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(TextureSize(c.width, c.height, w, h), c.made) << c.width << " x " << c.height;
        if (c.made) {
            EXPECT_EQ(std::make_pair(w, h), std::make_pair(c.textureWidth, c.textureHeight)) << c.width << " x " << c.height;
        }
    }
}

TEST(TexturePixels, AnRgbPictureOfAnySizeUpTo4096BecomesATexture) {
    // Written as 8-bit RGB without alpha, 640 x 480 as a wall picture might be.
    ScopedWorkingDirectory dir;
    constexpr int kWidth = 640, kHeight = 480;
    std::vector<uint32_t> argb(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) argb[static_cast<size_t>(y) * kWidth + x] = 0xFF000000u | (x % 256) << 16 | y % 256;
    ASSERT_TRUE(SavePngFile("rgb.png", kWidth, kHeight, argb));
    ImageData image;
    ASSERT_TRUE(LoadImageFile("rgb.png", image));
    EXPECT_EQ(image.bitsPerPixel, 24);
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(TexturePixels(image, width, height, pixels));
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(1024, 512));
    // Bottom row first, opaque, red and blue where they were.
    EXPECT_EQ(pixels[0], argb[static_cast<size_t>(kHeight - 1) * kWidth]);
    EXPECT_EQ(pixels[static_cast<size_t>(kHeight - 1) * width + 300], argb[300]);
    EXPECT_EQ(pixels[static_cast<size_t>(kHeight) * width], 0u);  // padding stays clear
}
