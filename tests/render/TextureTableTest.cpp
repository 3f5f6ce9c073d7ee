// The texture size rule: power-of-two squares keep their size, anything else is padded
// to the next power of two up to 512, and larger pictures are refused.
#include <gtest/gtest.h>

#include "render/TextureTable.h"

TEST(TextureSide, PadsToAPowerOfTwoSquareUpTo512) {
    const struct {
        int width, height, side;
    } cases[] = {
        {100, 60, 128}, {64, 64, 64}, {1024, 1024, 1024}, {600, 10, 0}, {512, 200, 512},
        {513, 2, 0},    {3, 3, 4},    {1, 1, 1},          {1, 2, 2},    {0, 5, 0},
        {64, 32, 64},   {2, 600, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextureSide(c.width, c.height), c.side) << c.width << " x " << c.height;
    }
}
