// The script runner against a recording world: each event kind, repeat and progress, and
// the wall entries with their cooldowns.
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include "FakeStageWorld.h"
#include "common/Random.h"
#include "rules/ScriptRunner.h"

namespace {
class Runner : public ::testing::Test {
protected:
    StageScript script;
    SpawnCooldowns cooldowns = {};
    FakeStageWorld world;

    void SetUp() override { SeedRandom(12345); }
    void Load(std::initializer_list<const char*> lines) {
        for (const char* line : lines) ReadScriptLine(script, line);
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) RunScriptStep(script, cooldowns, world);
    }
};

// The floor cell an entry was made through, from its wall mark.
std::pair<int, int> EntryCell(const SpawnRecord& mark) {
    return {static_cast<int>((mark.entry.x + 30.0f) / 6.0f), static_cast<int>((mark.entry.z + 30.0f) / 6.0f)};
}
}  // namespace

TEST_F(Runner, ASpawnEventBringsAllItsEnemiesInOneStepThenTheScriptStops) {
    Load({"fodder 3"});
    Steps(1);
    ASSERT_EQ(world.spawns.size(), 3u);
    for (const SpawnRecord& spawn : world.spawns) EXPECT_EQ(spawn.code, FodderCode);
    Steps(20);
    EXPECT_EQ(world.spawns.size(), 3u);
    EXPECT_EQ(script.cursor, 1);
}

TEST_F(Runner, EachEnemyKeywordSpawnsItsCode) {
    Load({"fodder 1", "bodder 1", "thug 1", "ninja 1", "wildman 1"});
    Steps(5);
    ASSERT_EQ(world.spawns.size(), 5u);
    const int codes[] = {FodderCode, BodderCode, ThugCode, NinjaCode, WildmanCode};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(world.spawns[i].code, codes[i]);
}

TEST_F(Runner, WaitEnemiesHoldsWhileMoreThanItsArgumentAreAlive) {
    Load({"wait 2", "thug 1"});
    world.liveEnemies = 3;
    Steps(10);
    EXPECT_EQ(script.cursor, 0);
    world.liveEnemies = 2;  // two still alive is few enough
    Steps(1);
    EXPECT_EQ(script.cursor, 1);
    Steps(1);
    EXPECT_EQ(world.spawns.size(), 1u);
}

TEST_F(Runner, WaitForHoldsItsFramesOnceAndRunsOutForGoodAfterARepeat) {
    Load({"repeat", "waitfor 30", "randbomb 1"});
    Steps(29);
    EXPECT_EQ(script.cursor, 0);
    Steps(1);  // the 30th step advances
    EXPECT_EQ(script.cursor, 1);
    Steps(1);
    EXPECT_EQ(world.bombs.size(), 1u);
    // Passed again after the repeat, the spent wait no longer holds: a bomb every other step.
    Steps(4);
    EXPECT_EQ(world.bombs.size(), 3u);
}

TEST_F(Runner, RandomBombsFallAtHeightFortyInsideTheSpan) {
    Load({"randbomb 200"});
    Steps(1);
    ASSERT_EQ(world.bombs.size(), 200u);
    for (const Vec3& bomb : world.bombs) {
        EXPECT_EQ(bomb.y, 40.0f);
        EXPECT_GE(bomb.x, -30.0f);
        EXPECT_LT(bomb.x, 24.0f);
        EXPECT_GE(bomb.z, -30.0f);
        EXPECT_LT(bomb.z, 24.0f);
    }
    // x is drawn before z from the one generator.
    SeedRandom(12345);
    const float x = RandomUnit() * 54.0f - 30.0f;
    const float z = RandomUnit() * 54.0f - 30.0f;
    EXPECT_EQ(world.bombs[0].x, x);
    EXPECT_EQ(world.bombs[0].z, z);
}

TEST_F(Runner, ABombStormNeverAdvancesAndDropsOneBombEveryStep) {
    Load({"bombstorm", "fodder 5"});
    Steps(100);
    EXPECT_EQ(world.bombs.size(), 100u);
    EXPECT_TRUE(world.spawns.empty());
    EXPECT_EQ(script.cursor, 0);
    for (const Vec3& bomb : world.bombs) {
        EXPECT_GE(bomb.x, -30.0f);
        EXPECT_LT(bomb.x, 30.0f);
    }
}

TEST_F(Runner, ARepeatingScriptWrapsToItsLoopPointAndThenReadsComplete) {
    Load({"InterpEvents 4", "fodder 1", "wait 0", "repeat", "thug 1", "randbomb 1"});
    Steps(2);
    EXPECT_FLOAT_EQ(script.Progress(), 0.5f);
    Steps(2);
    EXPECT_EQ(script.cursor, 4);
    EXPECT_EQ(script.progressDenominator, 4);
    Steps(1);  // wraps and runs the event after "repeat" in the same step
    EXPECT_EQ(script.cursor, 3);
    EXPECT_EQ(script.progressDenominator, 0);
    EXPECT_EQ(script.Progress(), 1.0f);
    EXPECT_EQ(world.spawns.size(), 3u);
    Steps(3);  // bomb, thug, bomb: the fodder before the loop point never comes again
    EXPECT_EQ(world.spawns.size(), 4u);
    EXPECT_EQ(world.spawns.back().code, ThugCode);
    EXPECT_EQ(world.bombs.size(), 3u);
}

TEST_F(Runner, AScriptWithoutRepeatStopsAtItsEnd) {
    Load({"InterpEvents 8", "randbomb 1"});
    Steps(10);
    EXPECT_EQ(world.bombs.size(), 1u);
    EXPECT_EQ(script.cursor, 1);
    EXPECT_FLOAT_EQ(script.Progress(), 0.125f);
}

TEST_F(Runner, EnemiesEnterOutsideAWallSlotOnTopOfThePileThere) {
    for (auto& row : world.heights)
        for (int& height : row) height = 2;
    Load({"wildman 7", "wait 99", "wildman 7"});
    Steps(60);
    ASSERT_EQ(world.spawns.size(), 14u);
    for (size_t i = 0; i < world.spawns.size(); ++i) {
        const SpawnRecord& spawn = world.spawns[i];
        const SpawnRecord& mark = world.marks[i];
        EXPECT_EQ(spawn.entry.y, 6.0f * 2 - 21.0f);
        const Vec3 inward = spawn.target - spawn.entry;
        // Nine units in from the entry, the mark on the wall face between them.
        EXPECT_FLOAT_EQ(Length(inward), 9.0f);
        EXPECT_EQ(mark.entry, spawn.entry + inward * (1.0f / 3.0f));
        const float along = std::fabs(spawn.entry.x) == 33.0f ? spawn.entry.z : spawn.entry.x;
        EXPECT_TRUE(std::fmod(along, 6.0f) == 0.0f && std::fabs(along) <= 18.0f) << along;
        const int wallCode = spawn.entry.x == -33.0f ? 1 : spawn.entry.x == 33.0f ? 2 : spawn.entry.z == -33.0f ? 3 : 4;
        EXPECT_EQ(mark.code, wallCode);
    }
}

TEST_F(Runner, EnemiesSpawnedInTheSameStepNeverShareACell) {
    // Many seeds, so walls fill up and the redraws are exercised.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SeedRandom(seed);
        SpawnCooldowns fresh = {};
        FakeStageWorld here;
        StageScript wave;
        ReadScriptLine(wave, "fodder 20");
        RunScriptStep(wave, fresh, here);
        ASSERT_EQ(here.marks.size(), 20u);
        std::set<std::pair<int, int>> cells;
        for (const SpawnRecord& mark : here.marks) cells.insert(EntryCell(mark));
        EXPECT_EQ(cells.size(), 20u) << "seed " << seed;
    }
}

TEST_F(Runner, AnEntryCellStaysClosedForFiveSteps) {
    SpawnCooldowns& cells = cooldowns;
    Load({"fodder 1", "waitfor 10"});
    Steps(1);
    const std::pair<int, int> used = EntryCell(world.marks[0]);
    EXPECT_EQ(cells[used.first][used.second], 5);
    Steps(4);
    EXPECT_EQ(cells[used.first][used.second], 1);  // still closed in the fifth step
    Steps(1);
    EXPECT_EQ(cells[used.first][used.second], 0);
    // Every other cell has only counted down, below zero.
    EXPECT_EQ(cells[4][4], -6);
}

TEST_F(Runner, AFullWallSendsTheEnemyToAnotherWall) {
    for (int slot = 2; slot <= 8; ++slot) cooldowns[0][slot] = cooldowns[9][slot] = cooldowns[slot][0] = 9;
    Load({"ninja 7"});
    Steps(1);
    ASSERT_EQ(world.spawns.size(), 7u);
    for (const SpawnRecord& spawn : world.spawns) EXPECT_EQ(spawn.entry.z, 33.0f);
}

TEST_F(Runner, WithEveryWallClosedTheRestOfAWaveWaitsForCellsToOpen) {
    Load({"fodder 35", "randbomb 1"});
    Steps(1);  // 28 entry cells in all
    EXPECT_EQ(world.spawns.size(), 28u);
    EXPECT_EQ(script.cursor, 0);
    Steps(4);
    EXPECT_EQ(world.spawns.size(), 28u);
    Steps(1);  // the first cells open again
    EXPECT_EQ(world.spawns.size(), 35u);
    EXPECT_EQ(script.cursor, 1);
    Steps(1);
    EXPECT_EQ(world.bombs.size(), 1u);
    EXPECT_EQ(script.spawnedOfEvent, 0);
}
