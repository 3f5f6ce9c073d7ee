// Stage start from the table, the end conditions of each stage kind with their result
// levels, ending a stage, the player's defeat and the choice of the next main stage.
#include <gtest/gtest.h>
#include "RulesGame.h"
#include "rules/StageTable.h"
#include "rules/Stages.h"

using StageFlow = RulesGame;

TEST_F(StageFlow, StartingAStageAppliesItsRowOfTheTable) {
    const struct {
        int stage, penalty;
        int health, rows, enemiesLeft, scriptDelay, continueStage;
        bool challengeRun;
        const char* song;
    } cases[] = {
        {1, 0, 7, 8, 0, 40, 1, false, "Level1Song"},
        {3, 0, 7, 5, 0, 40, 3, false, "Level3Song"},
        {5, 4, 3, 6, 0, 40, 5, true, "Level2Song"},
        {10, 4, 7, 2, 15, 10, 1, false, "CreditSong"},
        {14, 0, 1, 2, 65, 40, 1, false, "CreditSong"},
    };
    // All rows share one run, so the fields a stage start may change are set again before each of
    // them.
    for (const auto& c : cases) {
        run.stage = c.stage;
        // The penalty lowers health only in the challenge row: stage 5 starts with 7 - 4 = 3,
        // while stage 10 keeps its 7 with the same penalty of 4.
        run.challengePenalty = c.penalty;
        // Starting from 1 shows which stages move the continue point: 3 and 5 set it to
        // themselves, while 10 and 14 leave it alone.
        run.continueStage = 1;
        run.challengeRun = false;
        // Stale values from a previous stage; each must be back at zero after the start, or it
        // would leak into this stage's results.
        run.knockdowns = run.longestChain = run.resultLevel = run.stageFrames = 9;
        run.hintDone[3] = run.hintsOn = run.goalReachable = true;
        StartStage(run, world);
        EXPECT_EQ(run.stats.health.value, c.health) << c.stage;
        EXPECT_EQ(world.arenas.back(), c.rows) << c.stage;
        EXPECT_EQ(world.songs.back(), c.song) << c.stage;
        EXPECT_EQ(world.colourStages.back(), c.stage);
        EXPECT_EQ(run.enemiesLeft, c.enemiesLeft) << c.stage;
        EXPECT_EQ(run.scriptDelay, c.scriptDelay) << c.stage;
        EXPECT_EQ(run.continueStage, c.continueStage) << c.stage;
        EXPECT_EQ(run.challengeRun, c.challengeRun) << c.stage;
        EXPECT_FALSE(run.script.events.empty()) << c.stage;  // the stage's own script
        EXPECT_EQ(run.knockdowns + run.longestChain + run.resultLevel + run.stageFrames, 0);
        EXPECT_FALSE(run.hintDone[3] || run.hintsOn || run.goalReachable);
    }
    // Bonus stages keep the challenge flag of the run they interrupt.
    run.stage = 8;
    run.challengeRun = true;
    StartStage(run, world);
    EXPECT_TRUE(run.challengeRun);
}

TEST_F(StageFlow, EachStageKindEndsByItsOwnCondition) {
    // Written into resultLevel before each check. Since 0 is a real result, only -1 can show that
    // no result was given.
    const int kStillPlaying = -1;
    // The rows sit on the edges of each rule. In the rain stages 7 to 9, cursor over denominator
    // grades a loss: 0.25 gives 0, 0.3 gives 1, 0.6 gives 2 and 0.8 gives 3, while reaching the
    // end alive gives 4. A quick kill succeeds at frame 449 and fails at 450, endurance runs out
    // at 1800, and a frenzy ends at 900 or at zero health, with one defeat enough for level 1.
    const struct {
        const char* what;
        int stage, health, cursor, denominator, frames, knockdowns;
        int mode, resultLevel;
        bool neutral;
    } cases[] = {
        {"main, alive", 2, 1, 9, 1, 99999, 0, StageRun::Playing, kStillPlaying, false},
        {"main, out of health", 2, 0, 0, 1, 10, 0, StageRun::PlayerDown, kStillPlaying, false},
        {"rain survived", 8, 1, 5, 5, 500, 0, StageRun::BonusTally, 4, false},
        {"rain under way", 8, 1, 4, 5, 500, 0, StageRun::Playing, kStillPlaying, false},
        {"rain lost at 0.6", 8, 0, 6, 10, 500, 0, StageRun::BonusTally, 2, true},
        {"rain lost at 0.8", 7, 0, 8, 10, 500, 0, StageRun::BonusTally, 3, true},
        {"rain lost at 0.3", 9, 0, 3, 10, 500, 0, StageRun::BonusTally, 1, true},
        {"rain lost at 0.25", 9, 0, 1, 4, 500, 0, StageRun::BonusTally, 0, true},
        {"quick kill done", 10, 7, 6, 6, 449, 15, StageRun::BonusTally, 1, false},
        {"quick kill under way", 10, 7, 5, 6, 449, 14, StageRun::Playing, kStillPlaying, false},
        {"quick kill out of time", 10, 7, 6, 6, 450, 15, StageRun::BonusTally, 0, true},
        {"quick kill out of health", 11, 0, 6, 6, 40, 15, StageRun::BonusTally, 0, true},
        {"brawl never runs out of time", 14, 1, 1, 9, 100000, 0, StageRun::Playing, kStillPlaying, false},
        {"endurance survived", 15, 1, 9, 9, 1799, 0, StageRun::BonusTally, 1, false},
        {"endurance out of time", 15, 1, 8, 9, 1800, 0, StageRun::BonusTally, 0, true},
        {"frenzy with defeats", 13, 3, 0, 1, 900, 5, StageRun::BonusTally, 1, false},
        {"frenzy lost with defeats", 13, 0, 0, 1, 12, 1, StageRun::BonusTally, 1, false},
        {"frenzy without defeats", 13, 3, 0, 1, 900, 0, StageRun::BonusTally, 0, true},
        {"frenzy under way", 13, 3, 0, 1, 899, 5, StageRun::Playing, kStillPlaying, false},
    };
    for (const auto& c : cases) {
        // The last call is inspected below, so calls recorded for the previous row must not
        // remain.
        world.calls.clear();
        PlayStage(c.stage);
        // Set after PlayStage, so that the row and not the stage's own start decides what
        // CheckStageEnd sees.
        run.stats.health.value = c.health;
        run.script.cursor = c.cursor;
        run.script.progressDenominator = c.denominator;
        run.stageFrames = c.frames;
        run.knockdowns = c.knockdowns;
        run.resultLevel = kStillPlaying;
        run.longestChain = 12;
        CheckStageEnd(run, world);
        EXPECT_EQ(run.mode, c.mode) << c.what;
        EXPECT_EQ(run.resultLevel, c.resultLevel) << c.what;
        // The player is put back to neutral in the rows where a bonus stage is failed, and it must
        // be the last call made. The emptiness test guards back().
        const bool neutral = !world.calls.empty() && world.calls.back() == "PlayerToNeutral";
        EXPECT_EQ(neutral, c.neutral) << c.what;
    }
    // A frenzy without a single defeat also forfeits its chain.
    PlayStage(13);
    // Zero health ends the frenzy at once, without waiting for frame 900.
    run.stats.health.value = 0;
    run.knockdowns = 0;
    run.longestChain = 12;
    CheckStageEnd(run, world);
    EXPECT_EQ(run.longestChain, 0);
}

TEST_F(StageFlow, AStageThatAlreadyEndedThisFrameIsNotEndedAgain) {
    PlayStage(1);
    run.stats.health.value = 0;
    // EndStage has already moved the mode to StageTally. With health at 0, CheckStageEnd would
    // otherwise turn this win into PlayerDown, so it must leave a stage that is no longer being
    // played alone.
    EndStage(run, world);  // the player climbed out in this frame's character update
    CheckStageEnd(run, world);
    EXPECT_EQ(run.mode, StageRun::StageTally);
    EXPECT_TRUE(run.stageWon);
    PlayerEscaped(run, world);  // still above the wall during the tally
    EXPECT_EQ(run.mode, StageRun::StageTally);
}

TEST_F(StageFlow, LosingTheLastHealthInAMainStageDefeatsThePlayer) {
    PlayStage(5);
    run.stats.health.value = 0;
    CheckStageEnd(run, world);
    EXPECT_EQ(run.mode, StageRun::PlayerDown);
    EXPECT_EQ(run.modeTimer, 75);
    EXPECT_FALSE(run.stageWon);
    EXPECT_EQ(world.windDowns, 1);
    // The whole list is compared, so order and number of calls matter. A defeat removes the
    // enemies after knocking them down, whereas a won main stage sends the player to the stage end
    // instead.
    EXPECT_EQ(world.calls, (std::vector<std::string>{"PlayerDropsHeld", "KnockAllEnemies", "RemoveAllEnemies"}));
}

TEST_F(StageFlow, EndingAStagePaysTheQueueAndStartsTheRightTally) {
    PlayStage(3);
    run.stats.QueueBonus(KungFuBonus, 0);
    run.stats.QueueBonus(ChainBonus, 10);
    EndStage(run, world);
    EXPECT_TRUE(run.stats.bonusQueue.empty());
    // The sum of both queued bonuses, paid by EndStage itself rather than left for the tally.
    EXPECT_EQ(run.stats.score, 35000);
    EXPECT_TRUE(run.stageWon);
    EXPECT_EQ(run.mode, StageRun::StageTally);
    EXPECT_EQ(world.calls, (std::vector<std::string>{"PlayerDropsHeld", "KnockAllEnemies", "PlayerToStageEnd"}));
    EXPECT_TRUE(world.effects.empty());
}

TEST_F(StageFlow, ABonusStageLeadsBackToTheStageAfterTheOneThatEarnedIt) {
    // A return stage from 1 to 5 leads to the one after it. Stage 6 loops back to 4 and adds 2 to
    // the penalty, which stops at 6: 0 becomes 2, 4 becomes 6, and 6 stays 6.
    const struct {
        int returnStage, nextBefore, penaltyBefore;
        int next, penalty;
    } cases[] = {
        {1, 0, 0, 2, 0}, {2, 0, 0, 3, 0}, {3, 0, 0, 4, 0}, {4, 0, 2, 5, 2}, {5, 0, 2, 6, 2},
        {6, 0, 0, 4, 2}, {6, 0, 4, 4, 6}, {6, 0, 6, 4, 6},
        {0, 1, 0, 1, 0},  // a stage picked directly keeps its next stage
    };
    for (const auto& c : cases) {
        PlayStage(9);
        // A return stage of 0 means no main stage earned this one, so nextStage is kept as it was.
        run.returnStage = c.returnStage;
        run.nextStage = c.nextBefore;
        run.challengePenalty = c.penaltyBefore;
        run.stats.health.value = 0;  // a bonus stage lost still counts as ended
        CheckStageEnd(run, world);
        EXPECT_EQ(run.mode, StageRun::BonusTally) << c.returnStage;
        EXPECT_TRUE(run.stageWon);
        EXPECT_EQ(run.nextStage, c.next) << c.returnStage;
        EXPECT_EQ(run.challengePenalty, c.penalty) << c.returnStage;
    }
}

TEST_F(StageFlow, WithoutABonusTheMainStagesLeadOnAndTheChallengesLoop) {
    const struct {
        int stage, next;
    } cases[] = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 4}, {9, 1}};
    for (const auto& c : cases) {
        run.stage = c.stage;
        // A value other than 7 shows where the base health is restored: after stages 1 to 3 it
        // becomes 7, after the later ones it stays 3.
        run.baseHealth = 3;
        run.challengePenalty = 0;
        ChooseNextMainStage(run);
        EXPECT_EQ(run.nextStage, c.next) << c.stage;
        EXPECT_EQ(run.baseHealth, c.stage <= 3 ? 7 : 3) << c.stage;
    }

    // Round and round the challenge stages: each loop withholds two more health, down to one.
    run.baseHealth = 7;
    run.challengePenalty = 0;
    // The penalty is raised before stage 4 starts, so the first loop already costs health: 7 - 2 =
    // 5, 7 - 4 = 3, 7 - 6 = 1, and then 1 again because the penalty stays at 6.
    const int healthAtStageFour[] = {5, 3, 1, 1};
    for (int loop = 0; loop < 4; ++loop) {
        // AdvanceStage moves the run on to stage 4, so each loop has to be put back at the end of
        // the challenge stages.
        run.stage = 6;
        ChooseNextMainStage(run);
        AdvanceStage(run, world);
        EXPECT_EQ(run.stage, 4);
        // Advancing uses up the chosen stage, so an old choice cannot steer a later advance.
        EXPECT_EQ(run.nextStage, 0);
        EXPECT_EQ(run.stats.health.value, healthAtStageFour[loop]) << loop;
    }
    EXPECT_EQ(run.challengePenalty, 6);
}

TEST_F(StageFlow, GoingToAStageStartsIt) {
    // A pending choice that must be dropped: the stage passed to GoToStage wins and nextStage is
    // cleared.
    run.nextStage = 7;
    GoToStage(run, world, 1);
    EXPECT_EQ(run.stage, 1);
    EXPECT_EQ(run.nextStage, 0);
    // Eight rows is the arena of stage 1, which shows that the stage was really started and not
    // just numbered.
    EXPECT_EQ(world.arenas.back(), 8);
}

TEST_F(StageFlow, KnockDownsCountUntilTheClockRunsOut) {
    run.stage = 10;
    run.enemiesLeft = 1;
    // The last frame on which a knockdown still counts in stage 10.
    run.stageFrames = 449;
    CountKnockdown(run);
    // One more knockdown than there are enemies left: the knockdown count still rises to 2, while
    // enemiesLeft stops at 0.
    CountKnockdown(run);
    EXPECT_EQ(run.knockdowns, 2);
    EXPECT_EQ(run.enemiesLeft, 0);  // never below zero
    run.stageFrames = 450;          // the stage's own clean-up after time is up
    CountKnockdown(run);
    EXPECT_EQ(run.knockdowns, 2);
}
