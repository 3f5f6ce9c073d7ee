// The enemies' decisions: the distances at which thugs and ninjas strike, wildmen
// spreading out and holding off a downed player, and paths planned toward the player.
#include <gtest/gtest.h>
#include <cmath>
#include "CharacterWorld.h"
#include "characters/EnemyControllers.h"
#include "common/Angles.h"

namespace {
// Checks single decisions of the enemy controllers against a player standing on the floor at x 0,
// z 0. Some tests set the cooldown and call TryAction directly, so no frame passes between setup
// and decision; the others step the whole world and read the resulting state, position or path.
// SetUp spawns the player before an enemy is added, and At fixes an enemy's facing so that the
// angle to the player is known. Tests that run several cases in one world remove each enemy before
// placing the next, because a leftover one would take part in later decisions.
class Enemies : public ::testing::Test {
protected:
    CharacterWorld w;
    void SetUp() override { w.SpawnPlayer(Vec3(0, -30, 0)); }
    // An enemy `distance` away from the player, facing along `facing` (radians).
    Character& At(int code, const Vec3& where, float facing) {
        Character& c = w.Add(code, where);
        // Current and target facing are set together so that no turn is left pending from the
        // direction the enemy was spawned with.
        c.facing = c.targetFacing = facing;
        return c;
    }
};
}  // namespace

TEST_F(Enemies, AThugPunchesAPlayerInFrontWithinReachOnceRested) {
    // The first three rows bracket the reach, which ends somewhere between 25.9 and 27. The last
    // repeats the distance 20 that succeeded, so only the cooldown of 5 can be what stops the
    // punch.
    struct Case {
        float distance;
        int cooldown;
        bool punches;
    } cases[] = {{20, 0, true}, {25.9f, 0, true}, {27, 0, false}, {20, 5, false}};
    for (const Case& c : cases) {
        // Facing 0 looks along +x, so a thug at x = -distance has the player straight ahead at
        // exactly that distance.
        Character& thug = At(KindThug, Vec3(-c.distance, -30, 0), 0.0f);
        auto& controller = static_cast<ThugController&>(*thug.controller);
        controller.attackCooldown = c.cooldown;
        EXPECT_EQ(controller.TryAction(thug, nullptr), c.punches) << c.distance;
        if (c.punches) {
            EXPECT_EQ(controller.state, ThugController::Punching);
            EXPECT_EQ(controller.move, ThugController::MovePunch);
            // The cooldown was 0 before the call, so the 80 shows that the punch itself starts the
            // next rest.
            EXPECT_EQ(controller.attackCooldown, 80);
            EXPECT_EQ(thug.cameraWeight, 12);
        }
        RemoveCharacter(w.cast, thug);
    }
}

TEST_F(Enemies, AThugWithAFodderCloseByAndThePlayerBehindGoesForTheFodder) {
    // Facing Pi looks along -x: the player at x 0 is 10 behind the thug, and the fodder at x -20
    // is 10 in front.
    Character& thug = At(KindThug, Vec3(-10, -30, 0), Pi);  // the player is behind it
    Character& fodder = w.Add(KindFodder, Vec3(-20, -30, 0));
    auto& controller = static_cast<ThugController&>(*thug.controller);
    controller.attackCooldown = 0;
    float q = 0.0f;
    ASSERT_TRUE(controller.TryAction(thug, &q));
    // The value handed back is about the player, not the fodder: it is negative because the player
    // is behind, even though the action taken is the grab.
    EXPECT_LT(q, 0.0f);
    EXPECT_EQ(controller.state, ThugController::Grabbing);
    EXPECT_EQ(thug.grabTarget, &fodder);
    EXPECT_NEAR(thug.facing, Pi, 1e-5f);  // turned to the fodder
}

TEST_F(Enemies, ANinjaPunchesCloseAndJumpKicksFromFurtherAhead) {
    struct Case {
        Vec3 offset;  // from the player to the ninja; the ninja faces +x
        int move;     // 0: no attack
    } cases[] = {
        {{-15, 0, 0}, NinjaController::MovePunch},
        {{-25, 0, 0}, NinjaController::MoveJumpKick},
        {{0, 0, -25}, 0},  // the player off to its side
        {{-31, 0, 0}, 0},
        {{12, 0, 0}, 0},  // behind it, close: q is -12, below -0.3
    };
    // With the ninja facing +x, an offset of -15 puts the player 15 ahead (punch), -25 puts him in
    // jump-kick range, and -31 is out of range. The {0, 0, -25} row has a distance that works
    // straight ahead but lies at a right angle to the facing.
    for (const Case& c : cases) {
        Character& ninja = At(KindNinja, Vec3(c.offset.x, -30, c.offset.z), 0.0f);
        auto& controller = static_cast<NinjaController&>(*ninja.controller);
        controller.attackCooldown = 0;
        EXPECT_EQ(controller.TryAction(ninja, nullptr), c.move != 0) << c.offset.x << " " << c.offset.z;
        if (c.move) {
            EXPECT_EQ(controller.move, c.move);
        }
        RemoveCharacter(w.cast, ninja);
    }
}

TEST_F(Enemies, WildmenSpreadApartAndStartStalkingWhenTheirWaitIsOver) {
    Character& a = w.Add(KindWildman, Vec3(-15, -30, 10));
    Character& b = w.Add(KindWildman, Vec3(15, -30, 10));
    auto& ca = static_cast<WildmanController&>(*a.controller);
    auto& cb = static_cast<WildmanController&>(*b.controller);
    // With no wait left, the very next frame must switch both to stalking.
    ca.waitFrames = cb.waitFrames = 0;
    w.Step();
    EXPECT_EQ(ca.state, WildmanController::Stalking);
    EXPECT_EQ(cb.state, WildmanController::Stalking);
    // Taken after the frame that changes state, so the next step measures stalking movement alone.
    // The two start 30 apart in x, and spreading means a's x falls while b's rises.
    const float ax = a.position.x, bx = b.position.x;
    w.Step();
    EXPECT_LT(a.position.x, ax);
    EXPECT_GT(b.position.x, bx);
}

TEST_F(Enemies, WildmenNeitherPounceOnNorCloseInOnADownedPlayer) {
    Character& wild = w.Add(KindWildman, Vec3(0, -30, 10));
    auto& controller = static_cast<WildmanController&>(*wild.controller);
    controller.state = WildmanController::Stalking;
    // Set well above the 200 frames of the loop, so that the player is still down when it ends.
    w.cast.player.downTimer = 500;
    for (int i = 0; i < 200; ++i) {
        w.Step();
        ASSERT_EQ(controller.state, WildmanController::Stalking) << i;
    }
    EXPECT_GT(wild.position.z, 10.0f);  // backed off
    // The player counts as up again from here, and the pounce must follow within 49 to 91 frames.
    // If it never comes, the loop stops at 100 and the upper bound fails.
    w.cast.player.downTimer = 0;
    int frames = 0;
    while (controller.state != WildmanController::Pouncing && frames < 100) {
        w.Step();
        ++frames;
    }
    EXPECT_GE(frames, 49);
    EXPECT_LE(frames, 91);
}

TEST_F(Enemies, ThugsAndNinjasHeadForADownedPlayerEightUnitsShort) {
    w.cast.player.position = Vec3(5, -30, 5);
    for (int code : {KindThug, KindNinja}) {
        Character& c = At(code, Vec3(-20, -30, -10), 0.0f);
        // Both kinds are driven through their common base, which holds the state, the cooldowns
        // and the path used here.
        auto& controller = static_cast<FighterController&>(*c.controller);
        controller.state = 1;
        // A running attack cooldown rules out a strike, while a chase cooldown of 0 lets the next
        // frame plan a path.
        controller.attackCooldown = 100;
        controller.chaseCooldown = 0;
        w.cast.player.downTimer = 300;
        w.Step();
        // The last control point is where the path ends. Its distance to the player at (5, 5) is
        // measured on the floor plane and must be 8, not 0.
        const Vec3 end = controller.path.controlPoints.back();
        EXPECT_NEAR(std::hypot(end.x - 5.0f, end.z - 5.0f), 8.0f, 1e-3f) << code;
        EXPECT_EQ(controller.chaseCooldown, 90);
        RemoveCharacter(w.cast, c);
    }
}

TEST_F(Enemies, FodderWaitThenWanderAlongTheirPath) {
    Character& fodder = w.Add(KindFodder, Vec3(10, -30, 10));
    auto& controller = static_cast<FodderController&>(*fodder.controller);
    // The wait is pinned to the frame: still waiting after 29, wandering after the 30th.
    w.Step(29);
    EXPECT_EQ(controller.state, FodderController::Waiting);
    w.Step();
    EXPECT_EQ(controller.state, FodderController::Wandering);
    EXPECT_EQ(fodder.animation, &w.animations.animations[49]);
    const Vec3 start = fodder.position;
    w.Step(20);
    EXPECT_GT(Length(fodder.position - start), 3.0f);
    // At half a unit a frame, 20 frames cover at most 10 units; the extra 0.5 is tolerance. The
    // straight-line distance can be shorter where the path bends.
    EXPECT_LE(Length(fodder.position - start), 20 * 0.5f + 0.5f);
}
