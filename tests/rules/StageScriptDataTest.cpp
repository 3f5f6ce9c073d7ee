// The shipped stage scripts played by the runner against a recording world: they load,
// their waves fit the walls, and each one's progress reaches 1 when its stage means it to.
#include <gtest/gtest.h>
#include "FakeStageWorld.h"
#include "common/Random.h"
#include "rules/ScriptRunner.h"
#include "rules/StageTable.h"

namespace {
struct Played {
    int framesToComplete = -1;  // stage frame at which progress first reads 1
    int enemies = 0;
    int bombs = 0;
};

// Plays the stage's script for up to maxFrames stage frames. With killEveryone each enemy
// is down as soon as it is in; otherwise none is ever defeated.
Played Play(int stage, int maxFrames, bool killEveryone) {
    SeedRandom(7);
    const StageSetup& setup = StageSetupOf(stage);
    StageScript script;
    EXPECT_TRUE(LoadScript(script, setup.script)) << setup.script;
    SpawnCooldowns cooldowns = {};
    FakeStageWorld world;
    Played played;
    for (int frame = 1; frame <= maxFrames; ++frame) {
        if (frame > setup.scriptDelay) RunScriptStep(script, cooldowns, world);
        world.liveEnemies = killEveryone ? 0 : static_cast<int>(world.spawns.size());
        if (script.Progress() == 1.0f && played.framesToComplete < 0) played.framesToComplete = frame;
    }
    played.enemies = static_cast<int>(world.spawns.size());
    played.bombs = static_cast<int>(world.bombs.size());
    return played;
}
}  // namespace

TEST(StageScripts, EveryStageHasAScriptWhoseWavesFitTheWalls) {
    for (int stage = 1; stage <= 15; ++stage) {
        StageScript script;
        ASSERT_TRUE(LoadScript(script, StageSetupOf(stage).script)) << stage;
        EXPECT_GE(script.events.size(), 6u) << stage;
        for (const ScriptEvent& event : script.events) {
            EXPECT_GE(event.argument, 0) << stage;
            // Seven slots a wall: a larger wave could make enemies wait for a free opening.
            if (event.kind >= SpawnFodder) { EXPECT_LE(event.argument, 7) << stage; }
        }
    }
}

TEST(StageScripts, MainAndChallengeStagesColourTheirWavesThenKeepComing) {
    for (int stage = 1; stage <= 6; ++stage) {
        StageScript script;
        LoadScript(script, StageSetupOf(stage).script);
        EXPECT_EQ(script.progressDenominator, script.repeatIndex) << stage;
        bool loopSpawns = false;
        for (size_t i = script.repeatIndex; i < script.events.size(); ++i)
            loopSpawns = loopSpawns || script.events[i].kind >= SpawnFodder;
        EXPECT_TRUE(loopSpawns) << stage;
        // Enough enemies in the scripted waves alone to build a pile.
        EXPECT_GE(Play(stage, 20000, true).enemies, 55) << stage;
    }
}

TEST(StageScripts, BombRainsEndAroundTheirClock) {
    for (int stage = 7; stage <= 9; ++stage) {
        const Played played = Play(stage, 1500, false);
        EXPECT_NEAR(played.framesToComplete, 1062, 5) << stage;
        EXPECT_GE(played.bombs, 40) << stage;
    }
    EXPECT_LT(Play(7, 1500, false).bombs, Play(9, 1500, false).bombs);
}

TEST(StageScripts, QuickKillsAndTheBrawlAreWonOnlyByDefeatingEveryEnemy) {
    for (int stage : {10, 11, 12, 14}) {
        const StageSetup& setup = StageSetupOf(stage);
        const Played fought = Play(stage, 3000, true);
        EXPECT_EQ(fought.enemies, setup.enemiesLeft) << stage;
        EXPECT_GT(fought.framesToComplete, 0) << stage;
        if (setup.timeLimit > 0) { EXPECT_LT(fought.framesToComplete, setup.timeLimit / 3) << stage; }
        const Played idle = Play(stage, 3000, false);
        EXPECT_EQ(idle.framesToComplete, -1) << stage;
    }
}

TEST(StageScripts, TheEnduranceTestIsPassedJustBeforeItsClockRunsOut) {
    const Played played = Play(15, 1800, false);
    EXPECT_GT(played.framesToComplete, 1700);
    EXPECT_LT(played.framesToComplete, 1800);
    EXPECT_GE(played.enemies, 20);
}

TEST(StageScripts, TheFrenzyKeepsFodderComingForItsWholeClock) {
    StageScript script;
    LoadScript(script, StageSetupOf(13).script);
    EXPECT_NE(script.repeatIndex, -1);
    EXPECT_GE(Play(13, 900, true).enemies, 60);
}
