// The boxes and tiles drawn in colour batches give the picture they gave drawn one cube at
// a time, each with its own transform and material: the same real frame within a small
// tolerance for the rounding of transforming on the CPU instead of on the device.
#include <algorithm>
#include <cmath>
#include "GlTestWindow.h"
#include "render/Shapes.h"

namespace {
constexpr int kWidth = 320, kHeight = 240;

// Boxes of several slots turned every which way, one a character part in its own colour,
// on the floor of an arena with its walls.
void BuildScene(World& world) {
    world.missingWallRows = 6;
    world.BuildArena();
    for (int i = 0; i < 24; ++i) {
        BoxBody box;
        box.pos = box.prevPos = Vec3(static_cast<float>(i % 6) * 3.0f - 8.0f, -28.0f + static_cast<float>(i / 12) * 2.5f,
                                     static_cast<float>(i / 6 % 2) * 3.0f - 2.0f);
        const float a = static_cast<float>(i) * 0.37f;
        box.orientation = NormalizeQuaternion(Quaternion(std::cos(a), std::sin(a) * 0.6f, std::sin(a) * 0.8f, 0.0f));
        box.UpdateRotation();
        box.PlaceCorners();
        if (i == 5) {
            box.color[0] = 1.0f, box.color[1] = 0.1f, box.color[2] = 0.1f;
            box.tint = 0.7f;
        }
        ASSERT_GE(world.AllocateBox(box), 0);
    }
}
}  // namespace

TEST_F(GlTestWindow, BatchedBoxesAndTilesGiveThePictureOfOneDrawPerCube) {
    World world;
    ASSERT_NO_FATAL_FAILURE(OpenOnWorld(kWidth, kHeight, world));
    ASSERT_NO_FATAL_FAILURE(BuildScene(world));
    renderer->camera.SetLookAt(Vec3(-20, -10, -30), Vec3(0, 1, 0), Vec3(0, -27, 0));
    renderer->UpdateSlotColors();

    DrawWorldFrame(world, 0);  // the bodies and the tiles, without the play mode's blended faces
    const std::vector<uint32_t> batched = pixels;

    // The same frame one cube at a time.
    renderer->BeginFrame(false);
    renderer->Begin3D();
    renderer->SetAmbient(0xFFC8C8C8);
    renderer->EnableMainLight(true);
    renderer->BindTexture(0);
    const auto unitCube = MakeCube(1.0f), tileCube = MakeCube(3.0f);
    for (const BoxBody& box : world.boxPool) {
        if (box.index == -1) continue;
        device.SetTransform(TransformKind::World, box.WorldTransform());
        renderer->SetMaterialColor(renderer->BoxColour(box));
        device.DrawPrimitiveFromMemory(Primitive::TriangleList, 12, unitCube.data(), sizeof(WorldVertex));
    }
    renderer->SetAmbient(0xFFFFFFFF);
    renderer->EnableMainLight(false);
    renderer->BindTexture(1);
    for (const ArenaTile& tile : world.tiles) {
        if (tile.side <= 3 && !(renderer->pass.wallMask & (1 << tile.side))) continue;
        device.SetTransform(TransformKind::World,
                            tile.inverseRotation * TranslationMatrix(tile.tilePos.x, tile.tilePos.y, tile.tilePos.z));
        const Rgba colours[4] = {RgbaOf(tile.colors[0]), RgbaOf(tile.colors[1]), RgbaOf(tile.colors[2]),
                                 RgbaOf(tile.colors[3])};
        renderer->SetMaterialColor(SchemeBlend(colours, renderer->blendPosition));
        device.DrawPrimitiveFromMemory(Primitive::TriangleList, 12, tileCube.data(), sizeof(WorldVertex));
    }
    renderer->SetAmbient(0xFFC8C8C8);
    renderer->EnableMainLight(true);
    ReadFrame();

    int differing = 0, boxPixels = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t a = batched[i], b = pixels[i];
        int largest = 0;
        for (int shift : {0, 8, 16})
            largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
        differing += largest > 24;
        boxPixels += a != pixels[0];
    }
    EXPECT_LT(differing, static_cast<int>(pixels.size()) / 200) << "pixels differing by more than the tolerance";
    EXPECT_GT(boxPixels, static_cast<int>(pixels.size()) / 20) << "the scene fills a good part of the frame";
}
