// The actions every fighter shares: keeping apart, staying in the field, climbing out,
// turning, being knocked down and held, and finding the nearest of a kind.
#include <gtest/gtest.h>
#include <cmath>
#include "CharacterWorld.h"
#include "characters/PlayerController.h"
#include "common/Angles.h"

namespace {
// gtest builds a fresh fixture for each test, so positions, hooks and wall rows never carry over.
// The player starts at the origin of the ground plane, so an enemy's x and z directly give its
// offset from the player. Hooks set in the tests capture locals by reference while w outlives the
// test body, so a TearDown that steps the world would call into dead variables.
class CharacterActions : public ::testing::Test {
protected:
    CharacterWorld w;
    void SetUp() override { w.SpawnPlayer(Vec3(0, -30, 0)); }
    float HorizontalDistance(const Character& a, const Character& b) {
        return std::hypot(a.position.x - b.position.x, a.position.z - b.position.z);
    }
};
}  // namespace

TEST_F(CharacterActions, MovingCloserThanEightPushesTheMoverOutAlongTheLine) {
    // From (10, 3) the step of (-5, -3) asks for (5, 0), and the push goes on along the line from
    // the player through that point, to (8, 0).
    Character& fodder = w.Add(KindFodder, Vec3(10, -30, 3));
    Character& thug = w.Add(KindThug, Vec3(-10, -30, -10));
    // The fodder steps to 5 units from the player; it ends exactly 8 away on the same line.
    MoveCharacter(fodder, -5.0f, 0.0f, -3.0f);
    EXPECT_NEAR(HorizontalDistance(fodder, w.cast.player), 8.0f, 1e-4f);
    EXPECT_NEAR(fodder.position.x, 8.0f, 1e-4f);
    EXPECT_NEAR(fodder.position.z, 0.0f, 1e-4f);
    // The one standing still keeps its place; the mover alone gives way.
    EXPECT_EQ(w.cast.player.position.x, 0.0f);
    // The player walking into a standing thug is held off the same way.
    MoveCharacter(w.cast.player, -6.0f, 0.0f, -6.0f);
    EXPECT_NEAR(HorizontalDistance(thug, w.cast.player), 8.0f, 1e-4f);
    // A knocked-down enemy can be walked over.
    thug.downTimer = 10;
    MoveCharacter(w.cast.player, -3.0f, 0.0f, -3.0f);
    EXPECT_LT(HorizontalDistance(thug, w.cast.player), 8.0f);
}

TEST_F(CharacterActions, EveryoneStaysInsideTheField) {
    Character& fodder = w.Add(KindFodder, Vec3(20, -30, 20));
    // The step asks for (30, -30), and each axis is clamped on its own to 24 and -24.
    MoveCharacter(fodder, 10.0f, 0.0f, -50.0f);
    EXPECT_EQ(fodder.position.x, 24.0f);
    EXPECT_EQ(fodder.position.z, -24.0f);
    // Pushed out by a mover, the other one is clamped too.
    Character& wall = w.Add(KindThug, Vec3(23, -30, 0));
    // Writing the position directly runs neither the spacing nor the clamping, so the scene stays
    // as placed until the move below. That move asks for x = 17, only 6 from the thug at 23.
    w.cast.player.position = Vec3(10, -30, 0);
    MoveCharacter(w.cast.player, 7.0f, 0.0f, 0.0f);
    EXPECT_LE(wall.position.x, 24.0f);
    EXPECT_NEAR(HorizontalDistance(wall, w.cast.player), 8.0f, 1e-4f);
}

// The height limit follows the wall: 8 missing rows put its top at -18 and the limit at -20, 6
// missing rows put them at -6 and -8. The comparison is strict, so exactly -20 does not escape,
// and x = 20 still counts as inside. The last row checks the negative side, where -7.5 is just
// above -8.
TEST_F(CharacterActions, ThePlayerEscapesOnlyAboveTheWallTopOutsideTheSquareAndNotAttacking) {
    int wins = 0;
    w.cast.hooks.stageWon = [&wins] { ++wins; };
    struct Case {
        int missingRows;
        float height, x;
        int state;
        bool escapes;
    } cases[] = {
        {8, -19.9f, 22.0f, PlayerController::Walking, true},     // wall top -18, minus 2 is -20
        {8, -20.0f, 22.0f, PlayerController::Walking, false},    // not above it
        {8, -19.0f, 20.0f, PlayerController::Walking, false},    // still inside the square
        {8, -19.0f, 22.0f, PlayerController::Attacking, false},  // a kick is not a climb
        {6, -19.0f, 22.0f, PlayerController::Walking, false},    // a higher wall: top -6
        {6, -7.5f, -22.0f, PlayerController::Dashing, true},
    };
    for (const Case& c : cases) {
        wins = 0;
        w.world.missingWallRows = c.missingRows;
        w.cast.player.controller->state = c.state;
        w.cast.player.position = Vec3(c.x, c.height, 0.0f);
        // A move of zero still runs the escape check, so each case is judged exactly where it was
        // placed.
        MoveCharacter(w.cast.player, 0.0f, 0.0f, 0.0f);
        EXPECT_EQ(wins, c.escapes ? 1 : 0) << c.missingRows << " " << c.height << " " << c.x;
    }
}

TEST_F(CharacterActions, TurningCrossesTheSeamOneFrameLate) {
    Character& c = w.cast.player;
    c.controller->state = PlayerController::Scripted;  // keep the controller out of it
    c.facing = 6.2f;
    c.targetFacing = 0.1f;
    // 6.2 + 0.45 = 6.65 is already past a full turn (about 6.283) and is left unwrapped for this
    // frame. The next update brings it round and snaps it to 0.1.
    UpdateCharacter(c);
    EXPECT_NEAR(c.facing, 6.65f, 1e-5f);
    UpdateCharacter(c);
    EXPECT_FLOAT_EQ(c.facing, 0.1f);
    // Away from the seam a turn steps by 0.45 and snaps when close.
    c.facing = 1.0f;
    c.targetFacing = 2.0f;
    UpdateCharacter(c);
    EXPECT_NEAR(c.facing, 1.45f, 1e-5f);
    // The remaining 0.55 is more than one step of 0.45, yet this update must land on the target,
    // so the snap covers more than a single step.
    UpdateCharacter(c);
    EXPECT_FLOAT_EQ(c.facing, 2.0f);
}

// The facing is the angle of the offset in the x-z plane, from +x toward +z and kept positive: (0,
// 3) gives a quarter turn and (-2, -2) gives 5/4 pi, not -3/4 pi. FacePoint sets it at once, with
// no turning frames.
TEST_F(CharacterActions, FacingAPointBelowStillTurnsSquarelyTowardIt) {
    Character& c = w.cast.player;
    FacePoint(c, c.position + Vec3(0.0f, -6.0f, 3.0f));
    EXPECT_NEAR(c.facing, Pi / 2.0f, 1e-5f);
    FacePoint(c, c.position + Vec3(-2.0f, 3.0f, -2.0f));
    EXPECT_NEAR(c.facing, 5.0f * Pi / 4.0f, 1e-4f);
    EXPECT_NEAR(FacingVector(c).x, -std::sqrt(0.5f), 1e-3f);
    const float before = c.facing;
    FacePoint(c, c.position);  // nowhere to look
    EXPECT_EQ(c.facing, before);
    EXPECT_EQ(RelativeSide(c, c.position + Vec3(-1, 0, -1)), InFront);
    // This point lies exactly square to the facing, where rounding may tip it to the front or the
    // back, so the mask compares the side alone.
    EXPECT_EQ(RelativeSide(c, c.position + Vec3(-1, 0, 1)) & (OnLeft | OnRight), OnRight);
}

TEST_F(CharacterActions, AKnockedDownEnemyLeavesTheCastOnItsLastFrameAndItsBodiesStay) {
    int counted = 0;
    w.cast.hooks.enemyKnockedDown = [&counted] { ++counted; };
    Character& fodder = w.Add(KindFodder, Vec3(12, -30, 0));
    // The pool index is noted now because the fodder leaves the cast before the last checks, while
    // its box stays in the pool.
    const int box = fodder.model.boxes[0].bodyIndex;
    KnockDown(fodder, 40, Vec3(0, 2000, 0), false);
    KnockDown(fodder, 40, Vec3(), false);  // already down: counted once
    EXPECT_EQ(counted, 1);
    EXPECT_TRUE(w.world.boxPool[box].knocked);
    // With a timer of 40, steps 1 to 39 must leave the fodder in the cast and step 40 takes it
    // out.
    for (int frame = 1; frame < 40; ++frame) {
        w.Step();
        ASSERT_EQ(w.cast.characters.size(), 1u) << frame;
    }
    w.Step();
    EXPECT_TRUE(w.cast.characters.empty());
    const Body& loose = w.world.boxPool[box];
    EXPECT_NE(loose.index, -1);
    EXPECT_FALSE(loose.attached);
    // The owner must be cleared when the character leaves, or the loose box would go on pointing
    // at someone no longer in the cast.
    EXPECT_EQ(loose.owner, nullptr);
}

TEST_F(CharacterActions, AHeldEnemyStaysDownWhileHeldAndTheThrowSetsItsTimer) {
    Character& fodder = w.Add(KindFodder, Vec3(10, -30, 0));
    w.cast.player.controller->state = PlayerController::Scripted;
    w.cast.player.controller->move = PlayerController::MoveWinPose;
    Body& hand = *SphereSlotBody(w.world, w.cast.player.model, 1);
    GrabLink(w.world, hand, *BoxSlotBody(w.world, fodder.model, 0));
    ASSERT_EQ(w.cast.player.heldLeft, &fodder);
    KnockDown(fodder, 100, Vec3(), true);
    // 300 steps are three times the timer of 100, so a timer that ran during the hold would have
    // removed the fodder long before.
    for (int i = 0; i < 300; ++i) w.Step();
    EXPECT_EQ(fodder.downTimer, 100);
    ASSERT_EQ(w.cast.characters.size(), 1u);
    ClearSkeletonLinks(w.world, fodder.model);
    // A new knock-down replaces the timer even when the new value is shorter: 100 becomes 40.
    KnockDown(fodder, 40, Vec3(3000, 1000, 0), false);
    w.cast.player.heldLeft = nullptr;
    EXPECT_EQ(fodder.downTimer, 40);
}

TEST_F(CharacterActions, AKnockedDownThugDropsTheFodderItHolds) {
    Character& thug = w.Add(KindThug, Vec3(-12, -30, 0));
    Character& fodder = w.Add(KindFodder, Vec3(-4, -30, 0));
    GrabLink(w.world, *SphereSlotBody(w.world, thug.model, 1), *BoxSlotBody(w.world, fodder.model, 0));
    // One grab fills both of the thug's hands with the same fodder, so dropping it has to clear
    // both pointers and the links on its boxes.
    ASSERT_EQ(thug.heldLeft, &fodder);
    ASSERT_EQ(thug.heldRight, &fodder);
    KnockDown(thug, 50, Vec3(), false);
    EXPECT_EQ(thug.heldLeft, nullptr);
    EXPECT_EQ(thug.heldRight, nullptr);
    // The dropped fodder is down for 4 frames, the same as one let go by a hurt player.
    EXPECT_EQ(fodder.downTimer, 4);
    EXPECT_TRUE(BoxSlotBody(w.world, fodder.model, 5)->links.empty());
}

// Distances from the player are 9 for the thug, 11 for the wildman, 15 for the bodder and 20 for
// the far fodder, so each answer shows which candidates the mask or the down timer ruled out.
TEST_F(CharacterActions, FindNearestHonoursTheKindMaskAndSkipsTheDown) {
    Character& thug = w.Add(KindThug, Vec3(9, -30, 0));
    Character& far = w.Add(KindFodder, Vec3(20, -30, 0));
    Character& bodder = w.Add(KindBodder, Vec3(-15, -30, 0));
    Character& wildman = w.Add(KindWildman, Vec3(0, -30, 11));
    Character& from = w.cast.player;
    EXPECT_EQ(FindNearest(w.cast, from, AnyKind), &thug);
    EXPECT_EQ(FindNearest(w.cast, from, KindFodder), &bodder);  // a bodder lives as a fodder
    EXPECT_EQ(FindNearest(w.cast, from, KindWildman), &wildman);
    EXPECT_EQ(FindNearest(w.cast, from, KindNinja), nullptr);
    bodder.downTimer = 3;
    EXPECT_EQ(FindNearest(w.cast, from, KindFodder), &far);
    // A character never finds itself, and the player is never a candidate.
    EXPECT_EQ(FindNearest(w.cast, wildman, KindWildman), nullptr);
    EXPECT_EQ(FindNearest(w.cast, thug, KindPlayer), nullptr);
}

TEST_F(CharacterActions, HurtingThePlayerCountsOnlyInTheGameAndLetsGo) {
    int hits = 0;
    // The hook's answer becomes HurtPlayer's result: false for the first counted hit, true for the
    // second.
    w.cast.hooks.damagePlayer = [&hits] { return ++hits >= 2; };
    bool inGame = false;
    w.cast.hooks.inGame = [&inGame] { return inGame; };
    Character& fodder = w.Add(KindFodder, Vec3(10, -30, 0));
    w.cast.player.heldRight = &fodder;
    // Outside the game the call returns before the damage hook and leaves the hold alone.
    EXPECT_FALSE(HurtPlayer(w.cast.player));
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(w.cast.player.heldRight, &fodder);
    inGame = true;
    auto& controller = static_cast<PlayerController&>(*w.cast.player.controller);
    controller.state = PlayerController::Attacking;
    controller.recentHits = {1, 2};
    w.cast.player.yawOffset = 1.0f;
    EXPECT_FALSE(HurtPlayer(w.cast.player));
    EXPECT_EQ(w.cast.player.heldRight, nullptr);
    EXPECT_EQ(fodder.downTimer, 4);
    EXPECT_EQ(controller.state, PlayerController::Standing);
    EXPECT_TRUE(controller.recentHits.empty());
    EXPECT_EQ(w.cast.player.yawOffset, 0.0f);
    EXPECT_TRUE(HurtPlayer(w.cast.player));
}

TEST_F(CharacterActions, ThePlayerGetsUpOnThePileNearTheMiddle) {
    Character& p = w.cast.player;
    // The bodies alone are shifted, so the character's position still has x near 0. An x of 18
    // afterwards can only come from where the body lies, held to a tighter limit than the field's
    // 24.
    ForEachSkeletonBody(w.world, p.model, [](Body& b) { b.pos.x += 27.0f; });
    p.downTimer = 1;
    p.hitTaken = true;
    UpdateCharacter(p);
    EXPECT_EQ(p.downTimer, 0);
    EXPECT_EQ(p.position.x, 18.0f);
    EXPECT_FALSE(p.hitTaken);
    // The height is looked up at the final, limited spot, not at the place where the body lay.
    EXPECT_EQ(p.position.y, w.world.GroundHeightAt(p.position.x, p.position.z));
}
