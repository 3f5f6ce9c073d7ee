// The outline rings of the loose spheres, placed on the CPU and drawn in one batch, give the
// picture they gave drawn one camera-facing quad at a time under its own world transform,
// within the rounding of transforming on the CPU instead of on the device.
#include <algorithm>
#include <cmath>
#include "GlTestWindow.h"
#include "rules/StageRun.h"

TEST_F(GlTestWindow, BatchedOutlineRingsGiveThePictureOfOneQuadEach) {
    World world;
    ASSERT_NO_FATAL_FAILURE(OpenOnWorld(320, 240, world));
    world.missingWallRows = 6;
    world.BuildArena();
    // Spheres in a ring round the middle, two of them overlapping, seen from up one side.
    for (int i = 0; i < 10; ++i) {
        SphereBody sphere;
        const float angle = 0.6f * static_cast<float>(i);
        sphere.pos = sphere.prevPos = Vec3(std::cos(angle) * 12.0f, -26.0f + static_cast<float>(i % 3), std::sin(angle) * 12.0f);
        ASSERT_GE(world.AllocateSphere(sphere), 0);
    }
    renderer->camera.SetLookAt(Vec3(-25, 0, -35), Vec3(0, 1, 0), Vec3(0, -26, 0));
    renderer->UpdateSlotColors();
    WorldPassInputs inputs;
    inputs.world = &world;
    inputs.mode = StageRun::StageIntro;
    auto drawWorld = [&] {
        renderer->BeginFrame(false);
        renderer->Begin3D();
        renderer->DrawWorld(inputs);
        renderer->SetAmbient(0xFFFFFFFF);
        renderer->EnableMainLight(false);
    };

    drawWorld();
    renderer->DrawLateWorld(inputs);
    ReadFrame();
    const std::vector<uint32_t> batched = pixels;

    drawWorld();
    ReadFrame();
    const std::vector<uint32_t> withoutRings = pixels;

    drawWorld();
    renderer->ResetMaterial();
    renderer->BindShape(Quad15);
    renderer->BindTexture(5);
    for (const SphereBody& sphere : world.spherePool) {
        if (sphere.index == -1) continue;
        device.SetTransform(TransformKind::World, TranslationMatrix(sphere.pos.x, sphere.pos.y, sphere.pos.z));
        renderer->DrawBillboard();
    }
    ReadFrame();

    int differing = 0, ringPixels = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        int largest = 0;
        for (int shift : {0, 8, 16})
            largest = std::max(largest, std::abs(static_cast<int>((batched[i] >> shift) & 0xff) -
                                                 static_cast<int>((pixels[i] >> shift) & 0xff)));
        differing += largest > 24;
        ringPixels += pixels[i] != withoutRings[i];
    }
    EXPECT_GT(ringPixels, 300) << "the rings show";
    EXPECT_LT(differing, ringPixels / 50) << "ring pixels differing by more than the tolerance";
}
