// Leaving out the boxes, spheres and tiles a late pile hides keeps its picture, from above
// the whole pile and from a camera low over it, looking through the gaps between boxes.
#include <cstdlib>
#include "GlTestWindow.h"
#include "physics/WorldSnapshot.h"

TEST_F(GlTestWindow, LeavingOutWhatThePileHidesKeepsTheLatePicture) {
    World world;
    ASSERT_NO_FATAL_FAILURE(OpenOnWorld(512, 384, world));
    const char* source = std::getenv("VORPEX_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(LoadWorldSnapshot(world, std::string(source) + "/bench/late_stage3.world"));
    renderer->UpdateSlotColors();
    auto draw = [&] {
        DrawWorldFrame(world, 1);  // playing
        renderer->EndFrame();
        return pixels;
    };
    // The bench's view over the whole pile, and chasing cameras low over it and down in it.
    const struct {
        const char* what;
        Vec3 eye, target;
    } views[] = {{"over the pile", Vec3(-58.0f, 24.0f, -44.0f), Vec3(0, -22.0f, 0)},
                 {"low by a wall", Vec3(-20.0f, -8.0f, 24.0f), Vec3(4.0f, -20.0f, -6.0f)},
                 {"down among the boxes, looking up at a wall", Vec3(10.0f, -20.0f, 10.0f), Vec3(-20.0f, -8.0f, -20.0f)}};
    for (const auto& view : views) {
        SCOPED_TRACE(view.what);
        renderer->camera.SetLookAt(view.eye, Vec3(0, 1, 0), view.target);
        renderer->pass.shellCulling = true;
        const std::vector<uint32_t> culled = draw();
        EXPECT_GT(renderer->pass.coveredBoxes, 500) << "a late pile hides much of itself";
        renderer->pass.shellCulling = false;
        const std::vector<uint32_t> whole = draw();
        EXPECT_EQ(renderer->pass.coveredBoxes, 0);
        int differing = 0;
        for (size_t i = 0; i < whole.size(); ++i) differing += culled[i] != whole[i];
        EXPECT_LE(differing, static_cast<int>(whole.size() / 10000)) << "pixels that changed";
    }
}
