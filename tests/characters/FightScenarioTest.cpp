// Whole fights played with scripted keys: the player walks up to a fodder in the first
// stage and punches it, the fodder falls apart into boxes that settle on the floor; and a
// thug picks up a fodder and hurls it at the player.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "CharacterWorld.h"
#include "app/Game.h"
#include "core/KeyCodes.h"
#include "characters/EnemyControllers.h"
#include "common/Angles.h"
#include "common/Random.h"
#include "support/HeadlessGameTest.h"

namespace {
class StageOneFight : public HeadlessGameTest {
protected:
    // Holds the arrow keys that lead toward the target until within `range` of it.
    bool WalkTo(const Character& target, float range) {
        for (int frame = 0; frame < 300; ++frame) {
            const Vec3 d = target.position - game.cast.player.position;
            devices.keyboard.ReleaseAll();
            if (std::hypot(d.x, d.z) < range) {
                Frame();
                return true;
            }
            if (std::fabs(d.x) > 2.0f) devices.keyboard.Press(d.x > 0 ? Key::Right : Key::Left);
            if (std::fabs(d.z) > 2.0f) devices.keyboard.Press(d.z > 0 ? Key::Up : Key::Down);
            Frame();
        }
        return false;
    }
};
}  // namespace

TEST_F(StageOneFight, APunchedFodderFallsApartAndItsBoxesSettleOnTheFloor) {
    SeedRandom(7);
    game.Init();
    game.cast.hooks.cameraView = [] { return Vec3(0, 0, 1); };  // arrow keys move along x and z
    Frames(120 + 15);
    Tap(Key::Space);
    while (game.run.mode == StageRun::StageIntro) Frame();
    ASSERT_EQ(game.run.mode, StageRun::Playing);

    // The script sends the first fodder in through a wall.
    int frames = 0;
    while ((game.cast.characters.empty() || game.cast.characters.front()->spawnDelay > 0) && frames++ < 200)
        Frame();
    ASSERT_FALSE(game.cast.characters.empty());
    Character* fodder = game.cast.characters.front().get();
    ASSERT_EQ(fodder->kind, KindFodder);
    std::vector<int> boxes;
    for (const BodySlot& slot : fodder->model.boxes) boxes.push_back(slot.bodyIndex);

    for (int attempt = 0; attempt < 5 && fodder->downTimer == 0; ++attempt) {
        ASSERT_TRUE(WalkTo(*fodder, 11.0f));
        Tap(Key::Space);
        for (int i = 0; i < 14 && fodder->downTimer == 0; ++i) Frame();
    }
    ASSERT_GT(fodder->downTimer, 0) << "the punch never landed";
    EXPECT_EQ(game.run.knockdowns, 1);

    // Its time is up: it leaves the cast and its boxes come to rest on the floor.
    frames = 0;
    while (game.cast.Find(fodder) != game.cast.characters.end() && frames++ < 60) Frame();
    EXPECT_LE(frames, 52);
    for (int i = 0; i < 300; ++i) {
        bool allAsleep = true;
        for (int b : boxes) allAsleep = allAsleep && game.world.boxPool[b].asleep;
        if (allAsleep) break;
        Frame();
    }
    for (int b : boxes) {
        const BoxBody& box = game.world.boxPool[b];
        EXPECT_NE(box.index, -1);
        EXPECT_FALSE(box.attached);
        EXPECT_TRUE(box.asleep) << b;
        EXPECT_LT(box.pos.y, -24.0f) << b;
    }
}

TEST(ThugFight, AThugSeizesAFodderAndHurlsItAtThePlayer) {
    CharacterWorld w;
    int hits = 0;
    w.cast.hooks.inGame = [] { return true; };
    w.cast.hooks.damagePlayer = [&hits] {
        ++hits;
        return false;
    };
    w.SpawnPlayer(Vec3(0, -30, -14));  // off to the thug's side: too far round to punch
    Character& thug = w.Add(KindThug, Vec3(0, -30, 0));
    Character& fodder = w.Add(KindFodder, Vec3(10, -30, 0));
    auto& controller = static_cast<ThugController&>(*thug.controller);
    controller.attackCooldown = 0;
    w.Step();
    ASSERT_EQ(controller.state, ThugController::Grabbing);

    int frames = 0;
    while (thug.heldRight != &fodder && frames++ < 20) w.Step();
    ASSERT_EQ(thug.heldLeft, &fodder);
    EXPECT_GE(fodder.downTimer, 99);  // held down; the fodder updates after the thug
    while (controller.state == ThugController::Grabbing && frames++ < 40) w.Step();
    ASSERT_EQ(controller.state, ThugController::Throwing);
    EXPECT_NEAR(thug.facing, 3.0f * Pi / 2.0f, 0.01f);  // turned to face the player before throwing
    while (thug.heldRight && frames++ < 80) w.Step();
    ASSERT_EQ(thug.heldRight, nullptr);
    EXPECT_GE(fodder.thrownTimer, 19);
    const Body& part = *BoxSlotBody(w.world, fodder.model, 0);
    EXPECT_LT(part.vel.z, -1000.0f);  // flying toward the player

    for (int i = 0; i < 40 && w.cast.player.downTimer == 0; ++i) w.Step();
    EXPECT_EQ(hits, 1);
    EXPECT_GT(w.cast.player.downTimer, 0);
}
