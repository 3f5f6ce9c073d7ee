// The tallies: health, time under par and the longest chain turned into chips, the same
// whether the player hurries them with keys or lets them count; the next stage chosen by
// the chips; and the bonus tally's payouts.
#include <gtest/gtest.h>
#include <set>
#include "RulesGame.h"
#include "rules/StageTable.h"
#include "rules/Tally.h"

namespace {
class Tally : public RulesGame {
protected:
    // Runs a finished main stage's tally to its end. A hurried player taps Space on every
    // other frame; a patient one waits for each count to finish before pressing.
    void RunMainTally(int stage, int health, int clearFrames, int chain, bool hurried) {
        run.stage = stage;
        run.stats.health.value = health;
        run.stageFrames = clearFrames;
        run.longestChain = chain;
        run.stageWon = true;
        run.mode = StageRun::StageTally;
        for (int frame = 0; frame < 5000 && run.mode == StageRun::StageTally; ++frame) {
            bool press = frame % 2 == 0;
            if (!hurried) {
                const bool countsDone = (tally.step == 3 && tally.counter == 31) ||
                                        (tally.step == 5 && tally.counter == 70) || tally.step == 6;
                press = press && tally.phase == 1 && countsDone;
            }
            RunStageTally(run, tally, world, press);
            chipsSeen = std::max(chipsSeen, tally.chips);
        }
    }
    int chipsSeen = 0;
};
}  // namespace

TEST_F(Tally, HealthTimeAndChainBecomeChipsThatChooseTheNextStage) {
    const struct {
        int stage, health, underPar, chain;
        int chips, next;
        const char* title;
    } cases[] = {
        {2, 4, 900, 9, 8 + 4 + 3, 3, "Stage Three"},
        {1, 4, 900, 12, 8 + 4 + 6, 2, "Stage Two"},
        {1, 4, 900, 14, 8 + 4 + 7, 13, "Bonus Stage!"},
        {4, 5, 2100, 8, 10 + 8 + 4, 13, "Bonus Stage!"},
        {5, 7, 3000, 15, 14 + 11 + 5, 8, "Bonus Stage!"},
        {3, 7, 6000, 30, 39, 15, "Bonus Stage!"},  // 14 + 21 + 10, capped
        {6, 3, 0, 2, 6 + 1 + 0, 4, "Challenge Mode!"},
        {2, 1, -400, 0, 2, 3, "Stage Three"},  // over par: no time chips at all
    };
    for (bool hurried : {true, false}) {
        for (const auto& c : cases) {
            const int par = StageSetupOf(c.stage).timeLimit;
            chipsSeen = 0;
            run.challengePenalty = 0;
            RunMainTally(c.stage, c.health, par - c.underPar, c.chain, hurried);
            const std::string label = std::to_string(c.stage) + (hurried ? " hurried" : " patient");
            EXPECT_EQ(chipsSeen, c.chips) << label;
            EXPECT_EQ(run.nextStage, c.next) << label;
            EXPECT_EQ(run.returnStage, c.next >= 7 ? c.stage : run.returnStage) << label;
            EXPECT_EQ(run.mode, StageRun::StageOver) << label;
            EXPECT_EQ(world.calls.back(), "OpenInterstitial") << label;
            EXPECT_STREQ(InterstitialTitle(run.stageWon, run.nextStage), c.title) << label;
            EXPECT_EQ(tally.chips + tally.phase + tally.step + tally.counter, 0) << label;
            EXPECT_EQ(run.stats.health.value, 0) << label;
            EXPECT_EQ(run.longestChain, 0) << label;
        }
    }
}

TEST_F(Tally, TheTimeStepShowsTheParTimeAndCountsChipsWithClicks) {
    RunMainTally(2, 0, 10000, 0, true);
    EXPECT_EQ(run.clearFrames, 10800);
    EXPECT_EQ(run.stageFrames, 10800);  // the clock shows the par time from then on
    int clicks = 0, cheers = 0;
    for (int effect : world.effects) {
        clicks += effect == 0;
        cheers += effect == 19;
    }
    EXPECT_EQ(clicks, 3);  // one per step the key hurried: health, time, chain
    EXPECT_EQ(cheers, 0);

    world.effects.clear();
    RunMainTally(1, 7, 6300 - 900, 10, true);  // 14 + 4 + 5 = 23 chips earn a cheer
    EXPECT_EQ(std::count(world.effects.begin(), world.effects.end(), 19), 1);
}

TEST_F(Tally, ChipColoursNeverRepeatFromOneChipToTheNext) {
    run.stage = 1;
    run.mode = StageRun::StageTally;
    while (tally.phase == 0) RunStageTally(run, tally, world, false);
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        seen.insert(tally.colours[i]);
        if (i > 0) { EXPECT_NE(tally.colours[i], tally.colours[i - 1]) << i; }
    }
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 4);
}

TEST_F(Tally, ABonusTallyPaysTheResultOnAKeyThenOpensTheInterstitial) {
    const struct {
        int stage, resultLevel, longestChain, payout;
    } cases[] = {
        {7, 4, 0, 150000}, {8, 2, 0, 40000}, {9, 1, 0, 25000}, {10, 1, 0, 250000}, {11, 1, 0, 350000},
        {12, 1, 0, 400000}, {13, 1, 11, 22000}, {14, 1, 0, 100000}, {15, 1, 0, 650000}, {8, 0, 0, 0},
    };
    for (const auto& c : cases) {
        run.stage = c.stage;
        run.resultLevel = c.resultLevel;
        run.longestChain = c.longestChain;
        run.stats.score = 1000;
        run.stageWon = true;
        run.nextStage = 2;
        run.mode = StageRun::BonusTally;
        int frames = 0;
        for (; frames < 200 && run.mode == StageRun::BonusTally; ++frames) {
            RunBonusTally(run, tally, world, frames == 100);
            if (frames == 99) { EXPECT_EQ(run.stats.score, 1000) << "paid before the key"; }
        }
        EXPECT_EQ(run.stats.score, 1000 + c.payout) << c.stage;
        EXPECT_EQ(run.mode, StageRun::StageOver);
        EXPECT_EQ(frames, 131);  // 29 more frames of counting after the key, then the interstitial
        EXPECT_EQ(world.calls.back(), "OpenInterstitial");
        EXPECT_STREQ(InterstitialTitle(run.stageWon, run.nextStage), "Stage Two");
        EXPECT_EQ(tally.phase + tally.counter, 0);
    }
}
