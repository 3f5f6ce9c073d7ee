// The world inside the running game: built at start-up from the shipped settings, stepped
// with the stage, and blown apart with a white flash after the player's defeat.
#include <gtest/gtest.h>
#include "app/Game.h"
#include "physics/PhysicsConfig.h"
#include "support/HeadlessGameTest.h"

namespace {
class GameWorld : public HeadlessGameTest {
protected:
    void TearDown() override { physicsConfig = saved; }
    PhysicsConfig saved = physicsConfig;
};

TEST_F(GameWorld, StartUpSizesThePoolsFromTheSettingsAndBuildsTheArena) {
    game.Init();
    EXPECT_EQ(static_cast<int>(game.world.boxPool.size()), physicsConfig.TOTAL_BOXES);
    EXPECT_EQ(static_cast<int>(game.world.spherePool.size()), physicsConfig.TOTAL_SPHERES);
    EXPECT_GT(physicsConfig.TOTAL_BOXES, 0);
    EXPECT_LT(physicsConfig.GRAVITY, 0.0f) << "bodies must fall";
    EXPECT_GE(game.world.tiles.size(), 100u);
    const int before = game.BoxesForStatistics();  // the player's own boxes
    const int box = game.world.DropRandomBox();
    const float startY = game.world.boxPool[box].pos.y;
    for (int i = 0; i < 10; ++i) game.Update();
    EXPECT_LT(game.world.boxPool[box].pos.y, startY);
    EXPECT_EQ(game.BoxesForStatistics(), before + 1);
}

TEST_F(GameWorld, ThePlayersDefeatBlowsTheArenaApartWithAFlash) {
    game.Init();
    game.run.mode = StageRun::PlayerDown;
    game.run.modeTimer = 1;
    game.Update();
    EXPECT_EQ(game.run.mode, StageRun::Collapse);
    EXPECT_TRUE(game.world.exploded);
    EXPECT_EQ(game.flashCounter, 40);
    for (int i = 0; i < 10; ++i) game.Update();
    const ArenaTile& tile = game.world.tiles.front();
    EXPECT_GT(LengthSquared(tile.tilePos - tile.homePos), 1.0f) << "the tiles fly while the world collapses";
}
}  // namespace
