// The player's controller driven by scripted keys: which attack it picks, the double-tap
// dash, grabs and throws, the variety bonus, the opening stretch and the dance.
#include <gtest/gtest.h>
#include <cmath>
#include "CharacterWorld.h"
#include "characters/PlayerController.h"
#include "common/Angles.h"

namespace {
// Plays scripted keys into a full world and checks what the player's controller makes of them: its
// state, move, animation and hands, and the effect on the enemies. A tap holds a key for one
// frame, and each frame polls the input, updates the cast and then steps the physics, so the frame
// counts in these tests depend on that order. The fixture spawns the player and runs two frames
// before each test body. Tests that need several fresh worlds, the first stage or a routine
// without input build their own CharacterWorld instead.
class PlayerControls : public ::testing::Test {
protected:
    CharacterWorld w;
    // Refers to the player inside w's cast, so it must be declared after w.
    Character& player = w.cast.player;
    // Null until SetUp has spawned the player, because spawning creates the controller. The
    // character keeps ownership; this is only a typed view of it.
    PlayerController* controller = nullptr;

    void SetUp() override {
        w.SpawnPlayer(Vec3(0, -30, 0));
        controller = static_cast<PlayerController*>(player.controller.get());
        w.Step(2);
    }
    // An enemy placed relative to the player, who faces +x with +z on its left.
    Character& Enemy(int code, float ahead, float left) { return w.Add(code, player.position + Vec3(ahead, 0, left)); }
};
}  // namespace

TEST(PlayerAttackChoice, TheBlowDependsOnWhereTheEnemiesStand) {
    struct Case {
        const char* name;
        std::vector<Vec3> enemies;  // ahead, height, left
        float playerRaised;
        int expectedMove;
    } cases[] = {
        {"in front, slightly left", {{11, 0, 1}}, 0, PlayerController::PunchLeft},
        {"in front, slightly right", {{11, 0, -1}}, 0, PlayerController::PunchRight},
        {"far away on the right", {{2, 0, -22}}, 0, PlayerController::PunchRight},
        {"beside on the left", {{0.5f, 0, 9}}, 0, PlayerController::BackhandLeft},
        {"beside on the right", {{-0.5f, 0, -9}}, 0, PlayerController::BackhandRight},
        {"close behind", {{-9, 0, 0.5f}}, 0, PlayerController::BackKick},
        // Clearly to one side: straight behind, the side is a coin flip of the game's generator.
        {"far behind on the left", {{-14, 0, 2}}, 0, PlayerController::PunchLeft},
        {"far behind on the right", {{-14, 0, -2}}, 0, PlayerController::PunchRight},
        {"six below on the pile", {{-9, 0, 0}}, 6.5f, PlayerController::LowKick},
        {"three close ones", {{9, 0, 0}, {-9, 0, 0}, {0, 0, 10}}, 0, PlayerController::SpinKick},
    };
    for (const Case& c : cases) {
        // A new world for each case reseeds the random generator and leaves no enemies from the
        // case before.
        CharacterWorld w;
        w.SpawnPlayer(Vec3(0, -30, 0));
        // Enemies are put on the floor whatever the middle number of the case says; height
        // differences come from raising the player.
        for (const Vec3& e : c.enemies) w.Add(KindThug, Vec3(e.x, -30, e.z));
        // Raised after the enemies are placed, so they stay at -30. With 6.5 the player stands at
        // -23.5, and the enemy behind gets a low kick instead of the back kick.
        w.cast.player.position.y += c.playerRaised;
        w.Tap(Key::Space);
        auto& controller = *w.cast.player.controller;
        EXPECT_EQ(controller.state, PlayerController::Attacking) << c.name;
        EXPECT_EQ(controller.move, c.expectedMove) << c.name;
        // Animations are compared by address: the player must point at the table's own entry for
        // the move.
        EXPECT_EQ(w.cast.player.animation, &w.animations.animations[AnimationOfMove(c.expectedMove)]) << c.name;
    }
}

// Without an enemy the key changes the move and the animation but not the state. Staying in
// Standing is what lets the arrow key start a walk in the very next frame.
TEST_F(PlayerControls, WithNobodyLeftTheAttackKeyStretchesWhileStanding) {
    w.Tap(Key::Space);
    EXPECT_EQ(controller->state, PlayerController::Standing);
    EXPECT_EQ(controller->move, PlayerController::MoveOpening);
    EXPECT_EQ(player.animation, &w.animations.animations[28]);
    w.keyboard.Press(Key::Up);  // standing input works at once
    w.Step();
    EXPECT_EQ(controller->state, PlayerController::Walking);
}

TEST_F(PlayerControls, ADoubleTapDashesEighteenUnitsAndASlowOneWalks) {
    w.Tap(Key::Left);
    w.Step(5);
    // Read before the second tap, so the 18 units include what the tap's own frame covers as well
    // as the 6 frames counted below.
    const float start = player.position.x;
    w.Tap(Key::Left);
    EXPECT_EQ(controller->state, PlayerController::Dashing);
    int frames = 0;
    // The limit of 20 ends the loop if the dash does not stop; the exact count is checked
    // afterwards.
    while (controller->state == PlayerController::Dashing && frames < 20) {
        w.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 6);
    EXPECT_NEAR(player.position.x, start - 18.0f, 1e-3f);
    EXPECT_NEAR(player.position.z, 0.0f, 1e-4f);

    w.Tap(Key::Left);
    // The second press is now seen 9 frames after the first, against 6 in the dash above, which is
    // too late for a double tap.
    w.Step(8);
    w.keyboard.Press(Key::Left);
    w.Step();
    EXPECT_EQ(controller->state, PlayerController::Walking);
}

TEST_F(PlayerControls, OppositeKeysCancelButKeepWalking) {
    w.keyboard.Press(Key::Up);
    w.Step();
    // Taken once the walk has begun, so that exact equality below shows the two keys cancelling
    // completely.
    const Vec3 before = player.position;
    w.keyboard.Press(Key::Down);
    w.Step(3);
    EXPECT_EQ(controller->state, PlayerController::Walking);
    EXPECT_EQ(player.position.x, before.x);
    EXPECT_EQ(player.position.z, before.z);
}

TEST_F(PlayerControls, WalkingFollowsTheCameraView) {
    // The view also points downward, yet the walk follows its horizontal direction along x.
    w.cast.hooks.cameraView = [] { return Vec3(1, -0.5f, 0); };  // looking along +x
    w.keyboard.Press(Key::Up);
    w.Step(3);
    EXPECT_GT(player.position.x, 2.0f);
    EXPECT_NEAR(player.position.z, 0.0f, 1e-3f);
    w.keyboard.Release(Key::Up);
    w.keyboard.Press(Key::Right);  // to the right of a view along +x is -z
    w.Step(3);
    EXPECT_LT(player.position.z, -2.0f);
}

// The camera swings while the key stays down: the walk keeps its line. A key pressed after
// the swing, or the same key pressed again, goes by the camera's new heading.
TEST_F(PlayerControls, AHeldKeyKeepsItsDirectionWhileTheCameraTurns) {
    Vec3 view(0, -0.5f, 1);  // looking along +z
    // Captured by reference, so assigning to view turns the camera for the following frames.
    w.cast.hooks.cameraView = [&view] { return view; };
    w.keyboard.Press(Key::Up);
    w.Step(2);
    view = Vec3(1, -0.5f, 0);  // swung a quarter turn, to look along +x
    Vec3 before = player.position;
    w.Step(4);
    EXPECT_NEAR(player.position.x, before.x, 1e-3f) << "still along the first view";
    EXPECT_GT(player.position.z, before.z + 3.0f);

    // With the view along +x, Up leads to +x and Left to +z, so both coordinates must grow. If Up
    // had kept its old direction, x would not change.
    w.keyboard.Press(Key::Left);  // a new press while Up is held: both go by the new view
    before = player.position;
    w.Step(4);
    EXPECT_GT(player.position.x, before.x + 2.0f) << "up the new view";
    EXPECT_GT(player.position.z, before.z + 2.0f) << "left of the new view";

    // Letting go of everything for some frames makes the next Up a new press, which has to take
    // the direction of the view at that moment.
    w.keyboard.ReleaseAll();
    w.Step(10);
    view = Vec3(-1, -0.5f, 0);
    w.keyboard.Press(Key::Up);
    before = player.position;
    w.Step(4);
    EXPECT_LT(player.position.x, before.x - 2.0f) << "pressed again after another turn";
    EXPECT_NEAR(player.position.z, before.z, 1e-3f);
}

TEST_F(PlayerControls, AnAttackDuringADashBecomesADashAttack) {
    Enemy(KindFodder, 20, 0);
    w.Tap(Key::Right);
    w.Step(2);
    w.Tap(Key::Right);
    ASSERT_EQ(controller->state, PlayerController::Dashing);
    // The dash is still running when the attack key arrives, and that selects the dive instead of
    // a ground blow at the fodder ahead.
    w.Tap(Key::Space);
    EXPECT_EQ(controller->move, PlayerController::Dive);
    EXPECT_EQ(player.animation, &w.animations.animations[27]);
}

TEST_F(PlayerControls, AGrabSeizesOnFrameFourOnlyAClaimedTarget) {
    Character& near = Enemy(KindFodder, 10, 0);
    w.keyboard.Press(Key::LeftControl);
    w.Step();
    w.keyboard.Release(Key::LeftControl);
    EXPECT_EQ(controller->state, PlayerController::Grabbing);
    EXPECT_EQ(controller->move, PlayerController::GrabLeft);
    EXPECT_EQ(player.grabTarget, &near);
    while (player.model.frame < 4) w.Step();
    // The animation has reached frame 4 but the hand is still empty, because the controller saw
    // the earlier frame number in this update.
    EXPECT_EQ(player.heldLeft, nullptr);
    w.Step();  // the controller acts on frame 4 in the next update
    EXPECT_EQ(player.heldLeft, &near);
    // Exactly 100, since the fodder had its update before the player seized it and has not counted
    // down yet.
    EXPECT_EQ(near.downTimer, 100);
    EXPECT_TRUE(player.grabContact);

    // Too far off (grab score 17): the grab swings at the air.
    CharacterWorld other;
    other.SpawnPlayer(Vec3(0, -30, 0));
    Character& far = other.Add(KindFodder, Vec3(20, -30, 0));
    other.Tap(Key::LeftControl);
    EXPECT_EQ(other.cast.player.grabTarget, nullptr);
    // Long enough to pass frame 4, so the empty hand is the result of a missing target and not of
    // stopping too early.
    other.Step(10);
    EXPECT_EQ(other.cast.player.heldLeft, nullptr);
    EXPECT_EQ(far.downTimer, 0);
}

TEST_F(PlayerControls, WithTheLeftHandFullAGrabOnTheLeftUsesTheRightHand) {
    Character& first = Enemy(KindFodder, 9, 0);
    w.Tap(Key::LeftControl);
    w.Step(10);
    ASSERT_EQ(player.heldLeft, &first);
    // The second grab needs the first to be over: the controller must be back to standing with the
    // fodder in the left hand.
    ASSERT_EQ(controller->state, PlayerController::Standing);
    // One ahead and 8.5 to the left puts the ninja on the side of the hand that is already full.
    Character& second = Enemy(KindNinja, 1, 8.5f);
    w.Tap(Key::LeftAlt);
    EXPECT_EQ(controller->move, PlayerController::GrabRight);
    w.Step(6);
    EXPECT_EQ(player.heldRight, &second);
    EXPECT_EQ(player.animation, &w.animations.animations[11]);
    w.Step(10);
    EXPECT_EQ(player.animation, &w.animations.animations[15]);  // standing with both hands full
}

TEST_F(PlayerControls, AThrowLetsGoOnFrameNineAlongTheFacing) {
    Character& fodder = Enemy(KindFodder, 9, 0);
    w.Tap(Key::LeftControl);
    w.Step(10);
    ASSERT_EQ(player.heldLeft, &fodder);
    // The same key that grabbed now throws, because the left hand holds someone.
    w.Tap(Key::LeftControl);
    EXPECT_EQ(controller->state, PlayerController::Throwing);
    while (player.heldLeft) {
        // Still holding after frame 9 fails the test at once, which also keeps the loop from
        // running on.
        ASSERT_LE(player.model.frame, 9);
        w.Step();
    }
    EXPECT_EQ(fodder.downTimer, 40);  // enemies update before the player
    EXPECT_EQ(fodder.thrownTimer, 30);
    // One box of the fodder stands for its whole body here: it must carry the thrower and move
    // along +x, the player's facing.
    const Body& part = *BoxSlotBody(w.world, fodder.model, 0);
    EXPECT_EQ(part.thrower, &player);
    EXPECT_GT(part.vel.x, 1000.0f);
}

TEST_F(PlayerControls, FourDifferentHitsQueueTheVarietyBonus) {
    std::vector<int> bonuses;
    // The hook checks the value and duration on each call and records the kind, so the list also
    // shows how often a bonus was queued.
    w.cast.hooks.queueBonus = [&bonuses](int kind, int value, int frames) {
        EXPECT_EQ(value, 0);
        EXPECT_EQ(frames, 90);
        bonuses.push_back(kind);
    };
    // Four hits without a repeat earn the bonus, and the list is emptied so the same hits cannot
    // earn it again.
    controller->recentHits = {1, 3, 12, 8};
    w.Step();
    EXPECT_EQ(bonuses, std::vector<int>{2});
    EXPECT_TRUE(controller->recentHits.empty());
    // The 1 occurs twice, so no bonus follows. The list is still cut back to three by dropping its
    // last entry, the 8, which leaves room for another hit.
    controller->recentHits = {1, 3, 1, 8};
    w.Step();
    EXPECT_EQ(bonuses.size(), 1u);
    EXPECT_EQ(controller->recentHits, (std::vector<int>{1, 3, 1}));
}

TEST(PlayerOpening, TheFirstStageOpensWithAStretchThenHandsOverWithHintsOn) {
    CharacterWorld w(1);
    bool hints = false;
    w.cast.hooks.hintsOn = [&hints] { hints = true; };
    w.SpawnPlayer(Vec3(0, -30, 0));
    auto& controller = *w.cast.player.controller;
    EXPECT_EQ(controller.state, PlayerController::Scripted);
    EXPECT_EQ(w.cast.player.animation, &w.animations.animations[28]);
    // Held during the whole opening, to show that the keys do not break into the scripted stretch.
    w.keyboard.Press(Key::Up);
    // The opening lasts through 40 frames, and the 41st hands control over and turns the hints on.
    w.Step(40);  // one full cycle of the stretch
    EXPECT_FALSE(hints);
    EXPECT_EQ(controller.state, PlayerController::Scripted);
    w.Step();
    EXPECT_TRUE(hints);
    // Only leaving the script is required, since the key held down may already have started a
    // walk.
    EXPECT_NE(controller.state, PlayerController::Scripted);
}

TEST(PlayerDance, TheRoutineEndsWalkingBackwardsAndStartsOver) {
    CharacterWorld w;
    w.SpawnPlayer(Vec3(0, -30, 0));
    auto& controller = static_cast<PlayerController&>(*w.cast.player.controller);
    // Set directly, and the player alone is stepped from here on: no input is polled, no enemies
    // update and no physics runs, so the position changes come from the routine itself.
    controller.state = PlayerController::Dancing;
    int frames = 0;
    while (controller.danceStep != 27 && frames++ < 2000) StepCharacter(w.cast.player);
    ASSERT_EQ(controller.danceStep, 27);
    EXPECT_EQ(w.cast.player.animation, &w.animations.animations[47]);
    // Facing 3 Pi / 2 looks along -z, so z growing by 0.5 in one step means the player moves
    // backwards.
    const float z = w.cast.player.position.z;
    StepCharacter(w.cast.player);
    EXPECT_FLOAT_EQ(w.cast.player.facing, 3.0f * Pi / 2.0f);
    EXPECT_FLOAT_EQ(w.cast.player.position.z, z + 0.5f);
    while (controller.danceStep != 1 && frames++ < 4000) StepCharacter(w.cast.player);
    // After step 27 the routine has come round to step 1. The frame counter runs on from the first
    // loop, so 4000 limits both loops together.
    EXPECT_EQ(controller.danceStep, 1);
}
