// The arena drawn by the world pass in a real frame: the wall between the camera and the
// centre is left out, so what stands in the middle of the arena shows through.
#include "GlTestWindow.h"

TEST_F(GlTestWindow, WallBetweenCameraAndCentreIsNotDrawn) {
    World world;
    ASSERT_NO_FATAL_FAILURE(OpenOnWorld(400, 300, world));
    world.missingWallRows = 6;
    world.BuildArena();
    BoxBody marker;
    marker.pos = marker.prevPos = Vec3(0, -29, 0);
    marker.color[0] = 1.0f, marker.color[1] = marker.color[2] = 0.0f;
    marker.tint = 1.0f;
    ASSERT_GE(world.AllocateBox(marker), 0);

    // Outside the +x wall at a third of its height, looking at the marker.
    renderer->camera.SetLookAt(Vec3(60, -20, 0), Vec3(0, 1, 0), Vec3(0, -29, 0));
    renderer->UpdateSlotColors();
    DrawWorldFrame(world, 1);  // playing

    EXPECT_EQ(renderer->pass.wallMask, 0b1101) << "every wall but +x";
    const Rgb seen = PixelAt(Vec3(0, -29, 0));
    EXPECT_GT(seen.r, 2 * seen.g) << "the red marker box shows through where the +x wall would be";
    EXPECT_GT(seen.r, 2 * seen.b);
    const Rgb farWall = PixelAt(Vec3(-30, -10, 0));
    const Rgba backdrop = renderer->BackdropColor();
    EXPECT_GT(std::abs(farWall.b - static_cast<int>(backdrop.b * 255)) + std::abs(farWall.r - static_cast<int>(backdrop.r * 255)), 30)
        << "the far wall is drawn";
}
