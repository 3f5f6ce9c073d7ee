// Reading pictures: only PNG files of at most 4096 pixels a side are decoded; anything else,
// including a damaged header that declares a vast picture, is refused up front.
#include <gtest/gtest.h>
#include "platform/ImageFile.h"
#include "platform/PngFile.h"
#include "support/ScopedWorkingDirectory.h"

namespace {
constexpr int kLargestSide = 4096;

// A PNG signature and IHDR declaring width x height, followed by a few bytes of nothing.
std::string PngHeader(uint32_t width, uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xff);
    bytes += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
    return bytes + std::string("\0\0\0\x04IDAT\x78\x9c\x03\0\0\0\0\0", 16);
}
}  // namespace

TEST(ImageFile, PicturesAreTakenUpToTheLargestSide) {
    ScopedWorkingDirectory dir;
    const struct {
        int width, height;
        bool loads;
    } cases[] = {{kLargestSide, 1, true}, {1, kLargestSide, true},
                 {kLargestSide + 1, 1, false}, {1, kLargestSide + 1, false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(SavePngFile("picture.png", c.width, c.height,
                                std::vector<uint32_t>(static_cast<size_t>(c.width) * c.height, 0xff336699u)));
        ImageData image;
        EXPECT_EQ(LoadImageFile("picture.png", image), c.loads) << c.width << " x " << c.height;
        EXPECT_EQ(image.width, c.loads ? c.width : 0);
    }
}

TEST(ImageFile, DamagedOrForeignFilesAreRefused) {
    ScopedWorkingDirectory dir;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"signature only", PngHeader(4, 4).substr(0, 8)},
        {"vast declared picture", PngHeader(0x7fffffff, 0x7fffffff)},
        {"wide declared picture", PngHeader(1000000, 2)},
        {"zero width", PngHeader(0, 4)},
        {"header of a small picture, no pixels", PngHeader(4, 4)},
        {"a bitmap", std::string("BM") + std::string(60, '\0')},
    };
    for (const auto& c : cases) {
        dir.Write("damaged.png", c.bytes);
        ImageData image;
        EXPECT_FALSE(LoadImageFile("damaged.png", image)) << c.what;
        EXPECT_TRUE(image.rgba.empty()) << c.what;
    }
}

// A chunk claiming far more bytes than the file holds once kept the decoder reading nothing
// for a long while; such a file is refused before decoding, and the same picture intact loads.
TEST(ImageFile, AChunkLongerThanTheFileIsRefused) {
    ScopedWorkingDirectory dir;
    std::vector<uint32_t> pixels(128 * 128);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xff000000u | static_cast<uint32_t>(i * 2654435761u);
    ASSERT_TRUE(SavePngFile("intact.png", 128, 128, pixels));
    ImageData image;
    ASSERT_TRUE(LoadImageFile("intact.png", image));
    std::string bytes = dir.Read("intact.png");
    const size_t data = bytes.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    bytes.replace(data - 4, 4, std::string("\x08\0\0\0", 4));  // 134,217,728 bytes of pixels, it says
    ASSERT_GT(bytes.size(), 594u);
    dir.Write("damaged.png", bytes.substr(0, 594));
    EXPECT_FALSE(LoadImageFile("damaged.png", image));
    EXPECT_TRUE(image.rgba.empty());
}
