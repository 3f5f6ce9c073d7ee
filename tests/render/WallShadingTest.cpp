// The wall and floor shading is blended over the tiles; its see-through middle changes
// nothing, so only the frame around it is drawn. The middle found must keep clear of every
// texel the filter reads, and leaving it out must keep the frame.
#include "GlTestWindow.h"
#include "render/TextureImage.h"

TEST(ClearMiddle, StaysATexelInsideTheClearTexels) {
    // 16 x 16, shaded in a frame `border` texels wide, the rest fully transparent.
    auto framed = [](int border, uint32_t middle) {
        std::vector<uint32_t> pixels(16 * 16, middle);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (x < border || y < border || x >= 16 - border || y >= 16 - border) pixels[y * 16 + x] = 0x80000000u;
        return pixels;
    };
    const TextureWindow window = ClearMiddle(framed(3, 0x00FFFFFFu), 16, 16);
    EXPECT_FLOAT_EQ(window.u0, 4.0f / 16.0f);
    EXPECT_FLOAT_EQ(window.v0, 4.0f / 16.0f);
    EXPECT_FLOAT_EQ(window.u1, 12.0f / 16.0f);
    EXPECT_FLOAT_EQ(window.v1, 12.0f / 16.0f);
    EXPECT_TRUE(ClearMiddle(framed(3, 0x01FFFFFFu), 16, 16).Empty()) << "a faint middle still shows";
    EXPECT_TRUE(ClearMiddle(framed(7, 0x00FFFFFFu), 16, 16).Empty()) << "two clear texels leave no room inside";
}

TEST_F(GlTestWindow, TheWallShadingWithoutItsClearMiddleKeepsThePicture) {
    World world;
    ASSERT_NO_FATAL_FAILURE(OpenOnWorld(400, 300, world));
    world.missingWallRows = 2;
    world.BuildArena();
    renderer->camera.SetLookAt(Vec3(0, 10, -20), Vec3(0, 1, 0), Vec3(5, -20, 20));
    renderer->UpdateSlotColors();
    auto draw = [&](int stage) {
        DrawWorldFrame(world, 1, stage);  // playing: the shading is drawn
        return pixels;
    };
    for (int stage = 1; stage <= 3; ++stage) {
        SCOPED_TRACE(stage);
        const std::vector<uint32_t> framed = draw(stage);
        ASSERT_FALSE(renderer->textures[2].clearMiddle.Empty()) << "the shading pictures are clear in the middle";
        const std::array<TextureSlot, kTextureSlots> kept = renderer->textures;
        for (int slot = 2; slot <= 4; ++slot) renderer->textures[slot].clearMiddle = TextureWindow{};
        const std::vector<uint32_t> whole = draw(stage);
        renderer->textures = kept;
        int differing = 0;
        for (size_t i = 0; i < whole.size(); ++i) differing += framed[i] != whole[i];
        EXPECT_LE(differing, static_cast<int>(whole.size() / 1000)) << "pixels that changed";
    }
}
