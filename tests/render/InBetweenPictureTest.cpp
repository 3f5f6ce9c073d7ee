// A picture between two game frames, drawn for real: a falling box shows part of the way
// from where it was to where it is, by the fraction given, a resting box does not move by
// a pixel, and the world is put back exactly afterwards.
#include "GlTestWindow.h"
#include "common/Random.h"
#include "render/Effects.h"
#include "render/InBetweenFrames.h"

namespace {
constexpr int kWidth = 320, kHeight = 240;
const Vec3 kResting(-6.0f, -28.0f, 0.0f);
const Vec3 kFallFrom(6.0f, -8.0f, 0.0f), kFallTo(6.0f, -20.0f, 0.0f);

int AddBox(World& world, const Vec3& at) {
    BoxBody box;
    box.pos = box.prevPos = at;
    box.UpdateRotation();
    box.PlaceCorners();
    return world.AllocateBox(box);
}

bool SameRegion(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int cx, int cyFromBottom, int reach) {
    for (int y = cyFromBottom - reach; y <= cyFromBottom + reach; ++y)
        for (int x = cx - reach; x <= cx + reach; ++x) {
            const size_t i = static_cast<size_t>(kHeight - 1 - y) * kWidth + x;
            if (a[i] != b[i]) return false;
        }
    return true;
}
}  // namespace

TEST_F(GlTestWindow, AFallingBoxIsDrawnBetweenItsTwoPositionsAndARestingOneStaysPut) {
    World world;
    ASSERT_NO_FATAL_FAILURE(OpenOnWorld(kWidth, kHeight, world));
    world.missingWallRows = 6;
    world.BuildArena();
    ASSERT_GE(AddBox(world, kResting), 0);
    renderer->camera.SetLookAt(Vec3(0, -14, -45), Vec3(0, 1, 0), Vec3(0, -16, 0));
    renderer->UpdateSlotColors();
    DrawWorldFrame(world, 0);
    const std::vector<uint32_t> withoutFaller = pixels;

    const int faller = AddBox(world, kFallFrom);
    ASSERT_GE(faller, 0);
    EffectList effects;
    InBetweenFrames blend;
    blend.Remember(world, renderer->camera, effects);
    // The game frame: the box falls, nothing else moves.
    BoxBody& box = world.boxPool[faller];
    box.pos = kFallTo;
    box.PlaceCorners();
    const BoxBody newest = box;

    int restX, restY;
    ScreenOf(kResting, restX, restY);
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f}) {
        SCOPED_TRACE(t);
        blend.Apply(world, renderer->camera, effects, t);
        DrawWorldFrame(world, 0);
        blend.Restore(world, renderer->camera);
        const Vec3 shown = kFallFrom + (kFallTo - kFallFrom) * t;
        int x, y;
        ScreenOf(shown, x, y);
        const size_t at = static_cast<size_t>(kHeight - 1 - y) * kWidth + x;
        EXPECT_NE(pixels[at], withoutFaller[at]) << "no box where it should be drawn";
        for (const Vec3& end : {kFallFrom, kFallTo}) {
            if (std::fabs(end.y - shown.y) < 3.0f) continue;  // the box still covers that end
            ScreenOf(end, x, y);
            const size_t away = static_cast<size_t>(kHeight - 1 - y) * kWidth + x;
            EXPECT_EQ(pixels[away], withoutFaller[away]) << "box drawn at " << end.y;
        }
        EXPECT_TRUE(SameRegion(pixels, withoutFaller, restX, restY, 12)) << "the resting box moved";
        EXPECT_EQ(world.boxPool[faller].pos, newest.pos);
        for (int c = 0; c < 8; ++c) EXPECT_EQ(world.boxPool[faller].cornerOffsets[c], newest.cornerOffsets[c]);
    }

    // The full fraction is the newest frame as it stands, the camera's view included.
    const Matrix4 view = renderer->camera.view;
    blend.Apply(world, renderer->camera, effects, 1.0f);
    EXPECT_EQ(world.boxPool[faller].pos, kFallTo);
    EXPECT_EQ(renderer->camera.view, view);
    blend.Restore(world, renderer->camera);
}

// A dust particle moves on part of the way between two game frames; one started afresh in
// the newest frame stays where it starts; the effect is put back exactly afterwards.
TEST(InBetweenFrames, ParticlesMoveOnBetweenFramesAndAFreshOneStartsWhereItIs) {
    SeedRandom(3);
    World world;
    Camera camera{ConfigFile()};
    EffectList effects;
    Effect* dust = effects.CreateEffect(DashTrailEffect, Vec3(1, 2, 3));
    dust->SetDirection(Vec3(1, 0, 0), Vec3(0, 0, 1));
    InBetweenFrames blend;
    blend.Remember(world, camera, effects);
    const std::vector<Particle> before = dust->particles;
    effects.UpdateEffects();
    dust->particles[1].pos = Vec3(9, 9, 9);
    dust->particles[1].life = 25;
    const std::vector<Particle> newest = dust->particles;

    blend.Apply(world, camera, effects, 0.25f);
    const Vec3 moved = newest[0].pos - before[0].pos;
    ASSERT_GT(Length(moved), 0.1f);
    EXPECT_LT(Length(dust->particles[0].pos - (before[0].pos + moved * 0.25f)), 1e-5f);
    EXPECT_NEAR(dust->particles[0].roll, before[0].roll + (newest[0].roll - before[0].roll) * 0.25f, 1e-5f);
    EXPECT_EQ(dust->particles[1].pos, newest[1].pos);
    blend.Restore(world, camera);
    for (size_t i = 0; i < newest.size(); ++i) {
        EXPECT_EQ(dust->particles[i].pos, newest[i].pos) << i;
        EXPECT_EQ(dust->particles[i].roll, newest[i].roll) << i;
    }
}
