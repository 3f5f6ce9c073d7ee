// The particle effects: how long each lives, when it leaves the list, the order in which
// it draws from the shared random generator, the draw order of the list and the fades.
#include <gtest/gtest.h>
#include "CapturingDevice.h"
#include "common/Angles.h"
#include "common/Random.h"
#include "render/Effects.h"
#include "render/Renderer.h"

namespace {
class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SeedRandom(1234);
        renderer.camera.SetLookAt(Vec3(0, 0, -50), Vec3(0, 1, 0), Vec3(0, 0, 0));
    }
    // Updates the list until it is empty; the number of updates that took, -1 when it never did.
    int UpdatesUntilEmpty(int limit) {
        for (int n = 1; n <= limit; ++n) {
            list.UpdateEffects();
            if (list.runningEffects.empty()) return n;
        }
        return -1;
    }
    CapturingDevice device;
    Renderer renderer{device};
    EffectList list;
};

// The draws an effect takes when it is made: its particle count times the draws of one
// particle, so the rest of the game's random sequence is where a recorded run expects it.
TEST_F(EffectsTest, EachTypeTakesItsNumberOfRandomDrawsAndLivesItsNumberOfUpdates) {
    struct Case {
        int type;
        int particles;
        int drawsPerParticle;
        int updates;  // -1: never ends by itself
    };
    const Case cases[] = {{DashTrailEffect, 8, 7, 25},
                          {BlastSpikesEffect, 24, 7, 34},
                          {BlastSmokeEffect, 16, 9, 40},
                          {FuseSparkEffect, 16, 10, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SeedRandom(99);
        for (int i = 0; i < c.particles * c.drawsPerParticle; ++i) RandomInt();
        const uint32_t expected = RandomState();
        SeedRandom(99);
        Effect* effect = list.CreateEffect(c.type, Vec3(1, 2, 3));
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(RandomState(), expected);
        EXPECT_EQ(effect->particles.size(), static_cast<size_t>(c.particles));
        EXPECT_EQ(effect->position, Vec3(1, 2, 3));
        EXPECT_EQ(UpdatesUntilEmpty(300), c.updates);
        list.ClearEffects();
    }
    EXPECT_EQ(list.CreateEffect(4, Vec3()), nullptr);
}

// The fuse spark's mixed draws: position x, y, z, the direction's three, the life from
// RandomInt, then green, roll and size.
TEST_F(EffectsTest, FuseSparkDrawsItsFirstParticleInTheWrittenOrder) {
    SeedRandom(7);
    float u[10];
    int lifeDraw = 0;
    for (int i = 0; i < 10; ++i) {
        if (i == 6)
            lifeDraw = RandomInt();
        else
            u[i] = RandomUnit();
    }
    SeedRandom(7);
    const Particle& p = list.CreateEffect(FuseSparkEffect, Vec3())->particles[0];
    EXPECT_FLOAT_EQ(p.pos.x, 0.2f * u[0] - 0.1f);
    EXPECT_FLOAT_EQ(p.pos.y, 0.1f * u[1]);
    EXPECT_FLOAT_EQ(p.pos.z, 0.2f * u[2] - 0.1f);
    const Vec3 d = Normalize(Vec3(2 * u[3] - 1, 2 * u[4] - 1, 2 * u[5] - 1));
    EXPECT_FLOAT_EQ(p.vel.x, d.x * 0.2f);
    EXPECT_FLOAT_EQ(p.vel.y, (std::fabs(d.y) + 1.0f) * 0.2f);
    EXPECT_EQ(p.life, lifeDraw % 7 + 8);
    EXPECT_FLOAT_EQ(p.g, (u[7] + 1.0f) * 0.5f);
    EXPECT_FLOAT_EQ(p.roll, 6.2831853f * u[8] - 3.14159265f);
    EXPECT_FLOAT_EQ(p.size, 0.4f * u[9] + 0.2f);
}

// An effect that counts what the list does to it.
struct CountingEffect : Effect {
    int* updates;
    int* clears;
    CountingEffect(int* u, int* c) : updates(u), clears(c) {}
    void Update() override { ++*updates; }
    void Clear() override { ++*clears; }
};

TEST_F(EffectsTest, FinishedFromOutsideIsUpdatedOnceMoreThenClearedAndRemoved) {
    Effect* spark = list.CreateEffect(FuseSparkEffect, Vec3());
    for (int i = 0; i < 100; ++i) list.UpdateEffects();
    EXPECT_EQ(list.runningEffects.size(), 1u);  // a spark never ends by itself
    spark->finished = true;
    list.UpdateEffects();
    EXPECT_TRUE(list.runningEffects.empty());

    int updates = 0, clears = 0;
    list.runningEffects.push_back(std::make_unique<CountingEffect>(&updates, &clears));
    list.runningEffects.push_back(std::make_unique<CountingEffect>(&updates, &clears));
    list.UpdateEffects();
    list.runningEffects.front()->finished = true;
    list.UpdateEffects();
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(list.runningEffects.size(), 1u);
}

TEST_F(EffectsTest, DashTrailFadesInHoldsAndFadesOut) {
    list.CreateEffect(DashTrailEffect, Vec3());
    // Opacity of the trail at each draw after n updates.
    const std::pair<int, float> expected[] = {{1, 0.16f}, {5, 0.8f}, {16, 0.72f}, {24, 0.08f}};
    int done = 0;
    for (const auto& [updates, opacity] : expected) {
        while (done < updates) {
            list.UpdateEffects();
            ++done;
        }
        device.Forget();
        list.DrawEffects(renderer);
        ASSERT_EQ(device.billboardColours.size(), 8u);
        for (const auto& colour : device.billboardColours) EXPECT_NEAR(colour[3], opacity, 1e-5f) << updates;
    }
}

TEST_F(EffectsTest, DashAlongTheCameraViewRollsTheNegativeWay) {
    Effect* trail = list.CreateEffect(DashTrailEffect, Vec3());
    trail->SetDirection(Vec3(0, 0, 1), renderer.camera.forward);  // the camera looks along +z
    for (const Particle& p : trail->particles) EXPECT_LE(p.roll, 0.0f);
    Effect* other = list.CreateEffect(DashTrailEffect, Vec3());
    other->SetDirection(Vec3(1, 0, 0), renderer.camera.forward);
    const float sign = SignedAngle(1, 0, 0, 1) > 0 ? 1.0f : -1.0f;
    for (const Particle& p : other->particles) EXPECT_GE(p.roll * sign, 0.0f);
}

TEST_F(EffectsTest, SpikesDrawAfterEveryOtherEffectAndTheRestNearestFirst) {
    list.CreateEffect(BlastSpikesEffect, Vec3(0, 0, -45));  // nearest of all
    list.CreateEffect(BlastSmokeEffect, Vec3(0, 0, 20));
    list.CreateEffect(DashTrailEffect, Vec3(0, 0, -10));
    list.DrawEffects(renderer);
    // The dust's 8 billboards (unseen at first), the smoke's 16 and its 5 letters, then the
    // spikes, drawn from memory.
    ASSERT_EQ(device.billboardColours.size(), 29u);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(device.billboardColours[i][3], 0.0f, 1e-6f) << i;
    for (int i = 8; i < 29; ++i) EXPECT_EQ(device.billboardColours[i][3], 1.0f) << i;
    size_t lastBillboard = 0, firstFromMemory = device.calls.size();
    for (size_t i = 0; i < device.calls.size(); ++i) {
        if (device.calls[i].rfind("DrawPrimitive ", 0) == 0) lastBillboard = i;
        if (device.calls[i].rfind("DrawPrimitiveFromMemory", 0) == 0) firstFromMemory = std::min(firstFromMemory, i);
    }
    EXPECT_LT(lastBillboard, firstFromMemory);
    EXPECT_EQ(device.drawnFromMemory.size(), 24u);
    // Drawing leaves the list as it was; the game frame's step puts it in drawing order,
    // the order the effects then update in.
    EXPECT_NE(dynamic_cast<BlastSpikes*>(list.runningEffects[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<DashTrail*>(list.runningEffects[2].get()), nullptr);
    list.StepShown(renderer.camera.eye);
    EXPECT_NE(dynamic_cast<DashTrail*>(list.runningEffects[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<BlastSmoke*>(list.runningEffects[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<BlastSpikes*>(list.runningEffects[2].get()), nullptr);
}

TEST_F(EffectsTest, SpikeThatFallsToTheCentreStopsAndNeverTurnsBack) {
    BlastSpikes spikes;
    spikes.Reset();
    Particle& p = spikes.particles[0];
    p.pos = Vec3(0, 1.5f, 0);
    p.vel = Vec3(0, -5, 0);
    spikes.Update();
    EXPECT_EQ(p.pos.y, 1.0f);
    EXPECT_EQ(p.vel, Vec3());
    for (int i = 0; i < 10; ++i) spikes.Update();
    EXPECT_EQ(p.vel, Vec3());
    EXPECT_EQ(p.roll, 0.0f);
    EXPECT_EQ(p.a, 1.0f);

    // A slow spike turns back toward the centre at speed 8 and then fades.
    Particle& q = spikes.particles[1];
    q.pos = Vec3(10, 5, 0);
    q.vel = Vec3(0.2f, 0, 0);
    q.a = 1.0f;
    spikes.Update();
    EXPECT_EQ(q.roll, 1.0f);
    EXPECT_NEAR(q.vel.x, -8.0f * 0.8f, 1e-5f);
    EXPECT_NEAR(q.a, 0.7f, 1e-5f);
}

// The BOOM letters: a tenth at the first draw, full from the tenth, shrinking from the
// 20th, gone from the 29th to the smoke's last draw.
TEST_F(EffectsTest, BoomLetteringRampsWithTheSmoke) {
    auto* smoke = static_cast<BlastSmoke*>(list.CreateEffect(BlastSmokeEffect, Vec3()));
    const std::pair<int, float> expected[] = {{1, 0.1f}, {9, 0.9f}, {10, 1.0f}, {19, 1.0f}, {20, 0.9f},
                                              {28, 0.1f}, {29, 0.0f}, {39, 0.0f}};
    int frames = 0;
    for (const auto& [frame, value] : expected) {
        while (frames < frame) {
            list.UpdateEffects();
            list.StepShown(renderer.camera.eye);
            ++frames;
        }
        EXPECT_NEAR(smoke->letterSize, value, 1e-4f) << "frame " << frame;
        EXPECT_EQ(smoke->letterSpread, smoke->letterSize);
        // However often a frame is drawn, the lettering and the game's generator stay.
        const uint32_t random = RandomState();
        for (int picture = 0; picture < 3; ++picture) list.DrawEffects(renderer);
        EXPECT_EQ(RandomState(), random);
        EXPECT_NEAR(smoke->letterSize, value, 1e-4f) << "frame " << frame;
    }
    list.UpdateEffects();
    EXPECT_TRUE(list.runningEffects.empty());
}

// The fuse spark's 7 farthest particles are white smoke, the 9 nearest coloured sparks.
TEST_F(EffectsTest, FuseSparkDrawsSmokeThenSparks) {
    list.CreateEffect(FuseSparkEffect, Vec3());
    list.DrawEffects(renderer);
    ASSERT_EQ(device.billboardColours.size(), 16u);
    for (int i = 0; i < 16; ++i) {
        const auto& c = device.billboardColours[i];
        if (i < 7) {
            EXPECT_EQ(c[1], c[0]) << i;
            EXPECT_EQ(c[3], 1.0f);
        } else {
            EXPECT_EQ(c[2], 0.0f) << i;  // blue is 0 in every spark
        }
    }
}

}  // namespace
