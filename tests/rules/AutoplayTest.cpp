// Stage 1 played through by the autoplay bot: a player who fights and piles the defeated
// against a wall gets out of the box well inside the par time, by an arrow that stands out, and the same seed plays the
// same game again. Frames are counted, never the clock.
#include <gtest/gtest.h>
#include "StagePlay.h"
#include "app/Game.h"
#include "platform/HeadlessPlatform.h"
#include "rules/StageTable.h"

namespace {
RunResult PlayStageOne(unsigned seed) {
    HeadlessPlatform devices;
    Game game(devices.Devices());
    game.frontEnd.useUI = false;
    RunOptions options;
    options.stage = 1;
    options.seed = seed;
    options.frameLimit = StageSetupOf(1).timeLimit;
    return PlayStage(game, devices.keyboard, options);
}
}  // namespace

TEST(Autoplay, StageOneIsWonBeforeParAndReplaysExactly) {
    const RunResult first = PlayStageOne(7);
    SCOPED_TRACE(FormatRun(first));
    EXPECT_EQ(first.outcome, RunResult::Won);
    EXPECT_LT(first.frames, StageSetupOf(1).timeLimit);
    EXPECT_GT(first.health, 0);
    // It got out under an arrow, which stood out from its wall; no pop-up covered another.
    EXPECT_GE(first.readability.markerContrast, 3.0f);
    EXPECT_EQ(first.readability.overlapFrames, 0);

    const RunResult again = PlayStageOne(7);
    EXPECT_EQ(again.frames, first.frames);
    EXPECT_EQ(again.defeated, first.defeated);
    EXPECT_EQ(again.stateHash, first.stateHash);
}
