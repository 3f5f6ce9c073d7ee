// A person who sees the goal arrows and walks into the wall under one gets out of the box.
// The pile is the bot's, built by playing stage 1 (with seeds where the bot does not get out
// by chance before any arrow shows); from the first frame the game draws an arrow, only
// arrow keys are pressed, with no dash, as a new player at the keys would.
#include <gtest/gtest.h>
#include <cmath>
#include "AutoplayBot.h"
#include "StagePlay.h"
#include "app/Game.h"
#include "physics/WayOut.h"
#include "platform/HeadlessPlatform.h"
#include "rules/StageTable.h"

namespace {
constexpr int kThreeSeconds = 90;

// The middle of the first arrow drawn, where the wall meets the field.
Vec3 FirstArrow(uint32_t marked) {
    for (int wall = 0; wall < kWallCount; ++wall)
        for (int stretch = kFirstExitStretch; stretch <= kLastExitStretch; ++stretch)
            if (marked & ExitBit(wall, stretch)) return ExitSpot(wall, stretch);
    return Vec3();
}

// Within one arrow's stretch of the wall and less than a grid cell from it.
bool ByTheArrow(const Vec3& p, const Vec3& arrow) {
    if (std::fabs(arrow.x) == 24.0f) return std::fabs(p.x) > 18.0f && std::fabs(p.z - arrow.z) < 3.0f;
    return std::fabs(p.z) > 18.0f && std::fabs(p.x - arrow.x) < 3.0f;
}
}  // namespace

class ClimbOut : public testing::TestWithParam<unsigned> {};

TEST_P(ClimbOut, WalkingIntoTheWallAtAnArrowGetsThePlayerOutWithinThreeSeconds) {
    HeadlessPlatform devices;
    Game game(devices.Devices());
    game.frontEnd.useUI = false;
    RunOptions options;
    options.stage = 1;
    options.seed = GetParam();
    options.frameLimit = StageSetupOf(1).timeLimit;
    options.stopWhen = [](const Game& g) { return g.renderer.pass.exitsMarked != 0; };
    const RunResult built = PlayStage(game, devices.keyboard, options);
    ASSERT_EQ(built.outcome, RunResult::Stopped) << FormatRun(built);
    const Vec3 arrow = FirstArrow(game.renderer.pass.exitsMarked);

    // Hands off for a moment, so the first arrow press is a fresh one and not a dash.
    AutoplayBot hands;
    for (int frame = 0; frame < 10; ++frame) {
        hands.Walk(game, Vec3(), devices.keyboard);
        game.Update();
        game.Render();
    }
    int arrivedAt = -1, frame = 0;
    for (; frame < 600 && game.run.mode == StageRun::Playing; ++frame) {
        Vec3 toward = arrow - game.cast.player.position;
        toward.y = 0.0f;
        hands.Walk(game, toward, devices.keyboard);
        game.Update();
        game.Render();
        if (arrivedAt < 0 && ByTheArrow(game.cast.player.position, arrow)) arrivedAt = frame;
    }
    ASSERT_GE(arrivedAt, 0) << "the player never reached the arrow's stretch of wall";
    EXPECT_TRUE(game.run.stageWon) << "still in the box " << frame - arrivedAt << " frames after reaching the arrow";
    EXPECT_LE(frame - arrivedAt, kThreeSeconds);
}

INSTANTIATE_TEST_SUITE_P(BotPiles, ClimbOut, testing::Values(3u, 5u));
