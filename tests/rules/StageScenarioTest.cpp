// Whole stages played headless through the real game, its scripts, fighters and physics:
// stage 1 is left over a pile by the wall and tallied into the next stage, a bomb takes the
// player's last health point and the run ends in game over, and every bonus stage ends by
// its own condition.
#include <gtest/gtest.h>
#include "app/Game.h"
#include "core/KeyCodes.h"
#include "characters/CharacterActions.h"
#include "physics/CharacterBodies.h"
#include "common/Angles.h"
#include "common/Random.h"
#include "support/HeadlessGameTest.h"
#include "rules/StageTable.h"
#include "rules/Stages.h"

namespace {
class StageScenario : public HeadlessGameTest {
protected:
    void SetUp() override { SeedRandom(2024); }
    // Runs frames until the mode leaves the given one; the number of frames it took.
    int FramesWhile(int mode, int limit) {
        int frames = 0;
        while (game.run.mode == mode && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }
};
}  // namespace

TEST_F(StageScenario, StageOneIsWonOverThePileAndTalliedIntoTheNextStage) {
    StartPlaying();
    ASSERT_EQ(game.run.mode, StageRun::Playing);
    // A pile against the far wall, seven boxes high, as defeated fodder would leave it.
    for (int x = -3; x <= 3; x += 2)
        for (int z = 15; z <= 23; z += 2)
            for (int layer = 0; layer < 7; ++layer) {
                BoxBody box;
                box.prevPos = box.pos = Vec3(static_cast<float>(x), -29.0f + 2.0f * layer, static_cast<float>(z));
                box.spinning = false;
                box.asleep = true;
                ASSERT_GE(game.world.AllocateBox(box), 0);
            }
    // Movement is camera-relative: put the chase camera behind the player, looking along +z.
    game.renderer.camera.angle = game.renderer.camera.targetAngle = 1.5f * Pi;
    const int pushAway = game.input.actionKeys[ActionMoveUp];
    devices.keyboard.Press(pushAway);
    FramesWhile(StageRun::Playing, 600);
    devices.keyboard.Release(pushAway);
    ASSERT_EQ(game.run.mode, StageRun::StageTally);
    EXPECT_TRUE(game.run.stageWon);
    EXPECT_GT(game.cast.player.position.y, 30.0f - 6.0f * 8 - 2.0f);
    EXPECT_GT(game.cast.player.position.z, 21.0f);

    // Health, time under par and the longest chain become chips.
    const int health = game.run.stats.health.value, clock = game.run.stageFrames, chain = game.run.longestChain;
    ASSERT_GT(health, 0);
    const int expected = std::min(39, 2 * health + (6300 - clock) / 300 + 1 + chain / 2);
    int chips = 0;
    for (int frame = 0; frame < 3000 && game.run.mode == StageRun::StageTally; ++frame) {
        if (frame % 2 == 0)
            devices.keyboard.Press(Key::Space);
        else
            devices.keyboard.Release(Key::Space);
        Frame();
        chips = std::max(chips, game.tally.chips);
    }
    EXPECT_EQ(chips, expected);
    ASSERT_EQ(game.run.mode, StageRun::StageOver);
    const int bonus = expected >= 34 ? 10 : expected >= 27 ? 7 : expected >= 19 ? 13 : 0;
    EXPECT_EQ(game.run.nextStage, bonus ? bonus : 2);
    EXPECT_EQ(game.frontEnd.state, Interstitial);
    EXPECT_EQ(game.frontEnd.upperText, bonus ? "Bonus Stage!" : "Stage Two");
    if (bonus) { EXPECT_EQ(game.run.returnStage, 1); }

    // Confirming the interstitial starts the chosen stage.
    AdvanceStage(game.run, *game.stageWorld);
    EXPECT_EQ(game.run.stage, bonus ? bonus : 2);
    EXPECT_EQ(game.run.stats.health.value, bonus ? 7 : game.run.baseHealth);
}

TEST_F(StageScenario, ABombOnThePlayersLastHealthPointEndsTheRunAfter150Frames) {
    StartPlaying();
    ASSERT_EQ(game.run.mode, StageRun::Playing);
    game.run.stats.health.value = 1;
    const Vec3 at = game.cast.player.position;
    game.world.SpawnSphere(at.x, at.y + 3.0f, at.z, true);
    const int fuse = FramesWhile(StageRun::Playing, 200);
    EXPECT_EQ(fuse, 75);  // the bomb explodes in the 75th world step
    ASSERT_EQ(game.run.mode, StageRun::PlayerDown);
    EXPECT_EQ(game.run.stats.health.value, 0);
    EXPECT_EQ(game.run.hitTimer, 5);  // the blast took the last point
    EXPECT_FALSE(game.run.stageWon);
    EXPECT_TRUE(game.cast.characters.empty());  // every enemy is gone with the player

    int frames = FramesWhile(StageRun::PlayerDown, 1000);
    EXPECT_EQ(game.run.mode, StageRun::Collapse);
    frames += FramesWhile(StageRun::Collapse, 1000);
    EXPECT_EQ(frames, 150);
    EXPECT_EQ(game.run.mode, StageRun::GameOver);
    EXPECT_EQ(game.frontEnd.state, Interstitial);
    EXPECT_EQ(game.frontEnd.upperText, "Game Over");
}

TEST_F(StageScenario, EachBonusStageEndsByItsOwnCondition) {
    StartPlaying();
    for (int stage = 7; stage <= 15; ++stage) {
        GoToStage(game.run, *game.stageWorld, stage);
        game.run.returnStage = 2;
        game.run.mode = StageRun::Playing;
        const StageSetup& setup = StageSetupOf(stage);
        if (stage == 14) {
            // The brawl has no clock: left alone it goes on until a blast ends it.
            FramesWhile(StageRun::Playing, 300);
            game.run.stats.health.value = 1;
            const Vec3 at = game.cast.player.position;
            game.world.SpawnSphere(at.x, at.y + 3.0f, at.z, true);
        }
        FramesWhile(StageRun::Playing, 4000);
        const int health = game.run.stats.health.value;
        const float progress = game.run.script.Progress();
        SCOPED_TRACE(::testing::Message() << "stage " << stage << ", frame " << game.run.stageFrames << ", health "
                                          << health << ", progress " << progress);
        ASSERT_EQ(game.run.mode, StageRun::BonusTally);
        EXPECT_TRUE(game.run.stageWon);
        EXPECT_EQ(game.run.nextStage, 3);
        switch (setup.kind) {
        case BombRainStage:
            if (health > 0) {
                EXPECT_EQ(game.run.resultLevel, 4);
                EXPECT_NEAR(game.run.stageFrames, 1062, 5);
            } else {
                EXPECT_EQ(game.run.resultLevel, progress > 0.75f ? 3 : progress > 0.5f ? 2 : progress > 0.25f ? 1 : 0);
            }
            break;
        case TimedStage:
            if (progress == 1.0f) {
                EXPECT_EQ(game.run.resultLevel, 1);  // the endurance test, survived
                EXPECT_LT(game.run.stageFrames, setup.timeLimit);
            } else {
                EXPECT_EQ(game.run.resultLevel, 0);
                EXPECT_TRUE(health == 0 || game.run.stageFrames == setup.timeLimit);
            }
            break;
        case FrenzyStage:
            EXPECT_TRUE(health == 0 || game.run.stageFrames == setup.timeLimit);
            EXPECT_EQ(game.run.resultLevel, game.run.knockdowns > 0 ? 1 : 0);
            break;
        case MainStage:
            ADD_FAILURE();
            break;
        }
    }
}

TEST_F(StageScenario, ABodderThePlayerPutsDownLeavesAScoringBomb) {
    StartPlaying();
    Character templ;
    templ.position = Vec3(0.0f, -21.0f, 10.0f);
    Character* bodder = SpawnCharacterAt(game.cast, templ, KindBodder, Vec3(0.0f, -21.0f, 15.0f), Vec3(0.0f, 0.0f, -1.0f));
    ASSERT_NE(bodder, nullptr);
    Body* head = SphereSlotBody(game.world, bodder->model, 0);
    ASSERT_NE(head, nullptr);
    ASSERT_TRUE(static_cast<SphereBody*>(head)->isBomb);
    EXPECT_FALSE(static_cast<SphereBody*>(head)->playerLaunched);
    game.cast.hooks.enemyDefeated(*bodder);
    EXPECT_TRUE(static_cast<SphereBody*>(head)->playerLaunched);
    EXPECT_EQ(game.run.stats.pot, 100);
    EXPECT_EQ(game.run.stats.multiplier, 1);
}
