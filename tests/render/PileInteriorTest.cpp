// The pile's walled-in inside is left out of the picture: only where a box is closed in on
// every side by packed cells, never at a gap or by the arena's edge, and on a real late pile
// the frame is the one drawn with every box.
#include <cstdlib>
#include <filesystem>
#include "GlTestWindow.h"
#include "core/ConfigFile.h"
#include "physics/PhysicsConfig.h"
#include "physics/World.h"
#include "physics/WorldSnapshot.h"
#include "render/PileInterior.h"
#include "render/WorldConnection.h"

namespace {
// The middle of grid cell (x, y, z).
Vec3 CellMiddle(int x, int y, int z) {
    return Vec3(static_cast<float>(x) * 6.0f - 27.0f, static_cast<float>(y) * 6.0f - 27.0f, static_cast<float>(z) * 6.0f - 27.0f);
}

// Packs every cell of the block from (x0, y0, z0) to (x1, y1, z1) with boxes, leaving out `skip`.
void Pack(World& world, int x0, int y0, int z0, int x1, int y1, int z1, const Vec3* skip = nullptr) {
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            for (int z = z0; z <= z1; ++z) {
                if (skip && CellMiddle(x, y, z).x == skip->x && CellMiddle(x, y, z).y == skip->y &&
                    CellMiddle(x, y, z).z == skip->z)
                    continue;
                for (int i = 0; i < PileInterior::kPacked; ++i) {
                    BoxBody box;
                    box.pos = CellMiddle(x, y, z) + Vec3(static_cast<float>(i % 3) - 1.0f, static_cast<float>(i / 9) - 1.0f,
                                                         static_cast<float>(i / 3 % 3) - 1.0f);
                    box.UpdateRotation();
                    world.AllocateBox(box);
                }
            }
}
}  // namespace

TEST(PileInterior, OnlyABoxClosedInOnEverySideIsWalledIn) {
    LoadPhysicsConfig(ConfigFile("PHYConfig"));
    struct Case {
        const char* what;
        Vec3 probe;
        bool emptyAbove;
        bool walledIn;
    } cases[] = {
        {"in a packed block, on the floor", CellMiddle(4, 0, 4), false, true},
        {"in a packed block, with the cell above empty", CellMiddle(4, 0, 4), true, false},
        {"on top of the block", CellMiddle(4, 1, 4), false, false},
        {"at the block's side", CellMiddle(3, 0, 3), false, false},
        {"by the arena's edge", CellMiddle(0, 0, 4), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        world.Init();
        const Vec3 above = CellMiddle(4, 1, 4);
        Pack(world, 0, 0, 3, 5, 1, 5, c.emptyAbove ? &above : nullptr);
        PileInterior interior;
        interior.Count(world);
        EXPECT_EQ(interior.WalledIn(c.probe), c.walledIn);
    }
}

TEST_F(GlTestWindow, LeavingOutTheWalledInPileKeepsTheLatePicture) {
    ASSERT_NO_FATAL_FAILURE(Open(512, 384));
    LoadPhysicsConfig(ConfigFile("PHYConfig"));
    World world;
    ConnectWorldToRenderer(world, *renderer);
    world.Init();
    const char* source = std::getenv("VORPEX_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(LoadWorldSnapshot(world, std::string(source) + "/bench/late_stage3.world"));
    renderer->camera.SetLookAt(Vec3(-58.0f, 24.0f, -44.0f), Vec3(0, 1, 0), Vec3(0, -22.0f, 0));
    renderer->UpdateSlotColors();
    auto draw = [&] {
        WorldPassInputs inputs;
        inputs.world = &world;
        inputs.mode = 1;  // playing
        renderer->BeginFrame(false);
        renderer->Begin3D();
        renderer->DrawWorld(inputs);
        ReadFrame();
        renderer->EndFrame();
        return pixels;
    };
    const std::vector<uint32_t> culled = draw();
    EXPECT_GT(renderer->pass.walledInBoxes, 200) << "a late pile has a walled-in inside";
    renderer->pass.shellCulling = false;
    const std::vector<uint32_t> whole = draw();
    EXPECT_EQ(renderer->pass.walledInBoxes, 0);
    int differing = 0;
    for (size_t i = 0; i < whole.size(); ++i) differing += culled[i] != whole[i];
    EXPECT_LE(differing, static_cast<int>(whole.size() / 10000)) << "pixels that changed";
}
