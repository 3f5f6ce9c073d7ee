// Scoring: the pot and its multiplier, chains, the feat counters, the bonus queue paying
// one event at a time, and health.
#include <gtest/gtest.h>
#include <vector>
#include "rules/PlayerStats.h"

namespace {
// Drives a PlayerStats by hand, with defeats and hits as direct calls and time as counted ticks,
// so each expectation pins an exact frame. A defeat adds to the pot and restarts its 45-frame
// timer; with 15 frames left the pot is multiplied, and at zero it moves to the score. Chains and
// feats go through the bonus queue instead, where the front event pays after 90 ticks. Tests that
// call ScoreDefeat or the Count methods with no Frames between them act within a single frame.
const int kFodder = 2, kThug = 4, kNinja = 8, kWildman = 16;

// Each test gets its own fixture, so stats, longestChain and sounds start afresh.
class Scoring : public ::testing::Test {
protected:
    PlayerStats stats;
    int longestChain = 0;
    std::vector<int> sounds;

    // One frame's ticks, which run before any defeat of that frame.
    void Frames(int count) {
        // TickStats goes first, so a bonus it queues as a chain ends gets its first queue tick in
        // the same frame. A negative result from TickBonusQueue means no sound this frame.
        for (int i = 0; i < count; ++i) {
            stats.TickStats(longestChain);
            const int sound = stats.TickBonusQueue();
            if (sound >= 0) sounds.push_back(sound);
        }
    }
};
}  // namespace

TEST_F(Scoring, EachKindPotsItsPoints) {
    // The last two kinds match no enemy: they are worth nothing, yet still raise the chain and
    // multiplier to 1.
    const struct {
        int kind, points;
    } cases[] = {{kFodder, 100}, {kThug, 250}, {kNinja, 400}, {kWildman, 500}, {1, 0}, {32, 0}};
    for (const auto& c : cases) {
        PlayerStats fresh;
        EXPECT_EQ(fresh.ScoreDefeat(c.kind), c.points) << c.kind;
        EXPECT_EQ(fresh.pot, c.points) << c.kind;
        EXPECT_EQ(fresh.multiplier, 1) << c.kind;  // any defeat raises the chain
        EXPECT_EQ(fresh.chainCount, 1) << c.kind;
    }
}

TEST_F(Scoring, ALoneDefeatIsBankedFortyFiveFramesLater) {
    Frames(1);
    stats.ScoreDefeat(kFodder);
    // One frame short of the timer's 45, so the pot must still be whole; the next frame banks it.
    Frames(44);
    EXPECT_EQ(stats.pot, 100);
    EXPECT_EQ(stats.score, 0);
    Frames(1);
    EXPECT_EQ(stats.pot, 0);
    EXPECT_EQ(stats.score, 100);
}

TEST_F(Scoring, QuickDefeatsAreMultipliedByTheChainBeforeBanking) {
    // Defeats land on frames 1, 11 and 21, each before the last pot runs out, so the pot grows to
    // 3 * 250 = 750.
    for (int i = 0; i < 3; ++i) {
        Frames(i == 0 ? 1 : 10);
        stats.ScoreDefeat(kThug);
    }
    EXPECT_EQ(stats.pot, 750);
    EXPECT_EQ(stats.multiplier, 3);
    Frames(29);
    EXPECT_EQ(stats.pot, 750);
    Frames(1);  // 30 frames after the pot last grew
    // 750 * 3 = 2250, still in the pot; the 15 frames left on the timer pass before it is banked.
    EXPECT_EQ(stats.pot, 2250);
    Frames(15);
    EXPECT_EQ(stats.score, 2250);
    Frames(60);
    EXPECT_TRUE(stats.bonusQueue.empty());  // a chain of three earns no bonus
    EXPECT_EQ(stats.multiplier, 0);
    // A chain too short for a bonus is not recorded as the longest either.
    EXPECT_EQ(longestChain, 0);
}

TEST_F(Scoring, ADefeatLateInThePotsLifeBanksTheMultipliedPotFirst) {
    Frames(1);
    stats.ScoreDefeat(kNinja);
    Frames(1);
    stats.ScoreDefeat(kNinja);
    // 35 of the 45 frames pass, which takes the timer beyond the multiplying point: (400 + 400) *
    // 2 = 1600 with 10 frames left.
    Frames(35);
    EXPECT_EQ(stats.potTimer, 10);
    EXPECT_EQ(stats.pot, 1600);
    // The new defeat must not join a pot already multiplied, or its points would mix with the
    // finished 1600. That sum is banked at once and a fresh pot of 100 starts with a full timer.
    stats.ScoreDefeat(kFodder);
    EXPECT_EQ(stats.score, 1600);
    EXPECT_EQ(stats.pot, 100);
    EXPECT_EQ(stats.potTimer, 45);
}

TEST_F(Scoring, TheMultiplierStopsAtEightButTheChainGoesOn) {
    for (int i = 0; i < 12; ++i) stats.ScoreDefeat(kFodder);
    EXPECT_EQ(stats.multiplier, 8);
    EXPECT_EQ(stats.chainCount, 12);
}

TEST_F(Scoring, ALongChainQueuesItsBonusWhenItEndsAndPaysAfterNinetyFrames) {
    for (int i = 0; i < 9; ++i) {
        Frames(5);
        stats.ScoreDefeat(kFodder);
    }
    Frames(40);
    EXPECT_TRUE(stats.bonusQueue.empty());
    // Called directly rather than through Frames, so the queue is not ticked and the bonus still
    // has its full 90 frames. The true result marks the tick that ended the chain.
    EXPECT_TRUE(stats.TickStats(longestChain));  // 40 frames after the last defeat
    ASSERT_EQ(stats.bonusQueue.size(), 1u);
    EXPECT_EQ(stats.bonusQueue.front().kind, ChainBonus);
    EXPECT_EQ(stats.bonusQueue.front().value, 9);
    EXPECT_EQ(longestChain, 9);
    EXPECT_EQ(stats.chainCount, 0);
    const int before = stats.score;
    // Only the queue is ticked here, so the pot cannot be banked meanwhile and the change in score
    // is the bonus alone: 9 * 1000.
    for (int i = 0; i < 89; ++i) stats.TickBonusQueue();
    EXPECT_EQ(stats.score, before);
    stats.TickBonusQueue();
    EXPECT_EQ(stats.score, before + 9000);
    EXPECT_TRUE(stats.bonusQueue.empty());
}

TEST_F(Scoring, EventsAreShownAndPaidOneAtATime) {
    stats.QueueBonus(KungFuBonus, 0);
    stats.QueueBonus(MadBomberBonus, 0);
    Frames(1);
    // The sound comes on an event's first tick only; the second event stays silent until it
    // reaches the front.
    EXPECT_EQ(sounds, std::vector<int>{16});
    Frames(89);
    EXPECT_EQ(stats.score, 25000);
    EXPECT_EQ(stats.bonusQueue.size(), 1u);
    EXPECT_EQ(stats.bonusQueue.front().framesLeft, 90);  // untouched while it waited
    Frames(1);
    EXPECT_EQ(sounds, (std::vector<int>{16, 15}));
    Frames(89);
    EXPECT_EQ(stats.score, 125000);
}

TEST_F(Scoring, FlushingPaysEveryQueuedEventAtOnceWithoutSounds) {
    stats.QueueBonus(WhirlwindBonus, 0);
    stats.QueueBonus(ChainBonus, 12);
    stats.QueueBonus(BowlingBonus, 0);
    Frames(30);
    stats.FlushBonusQueue();
    EXPECT_TRUE(stats.bonusQueue.empty());
    // The first event is paid in full though only 30 of its 90 frames have passed, and the chain
    // of 12 adds 12 * 1000.
    EXPECT_EQ(stats.score, 50000 + 12000 + 50000);
    EXPECT_EQ(sounds, std::vector<int>{17});  // only the one shown before the flush
}

TEST_F(Scoring, ThreeBowlingHitsInQuickSuccessionMakeACrash) {
    EXPECT_FALSE(stats.CountBowlingHit());
    // A gap of exactly 15 frames still counts as quick; the 16 used further down is the first that
    // does not.
    Frames(15);
    EXPECT_FALSE(stats.CountBowlingHit());
    Frames(15);
    EXPECT_TRUE(stats.CountBowlingHit());
    ASSERT_EQ(stats.bonusQueue.size(), 1u);
    EXPECT_EQ(stats.bonusQueue.front().kind, BowlingBonus);
    // The crash uses up its three hits, so the next one needs three more.
    EXPECT_EQ(stats.bowlingCount, 0);

    // A hit more than 15 frames after the one before starts over.
    EXPECT_FALSE(stats.CountBowlingHit());
    EXPECT_FALSE(stats.CountBowlingHit());
    Frames(16);
    EXPECT_FALSE(stats.CountBowlingHit());
    EXPECT_EQ(stats.bowlingCount, 1);
}

TEST_F(Scoring, EveryFourthWhirlwindHitQueuesItsBonus) {
    for (int hit = 1; hit <= 8; ++hit) {
        stats.CountWhirlwindHit();
        // Integer division gives the expected size: 0 for hits 1 to 3, 1 for 4 to 7, 2 at 8. No
        // ticks run, so nothing leaves the queue.
        EXPECT_EQ(stats.bonusQueue.size(), static_cast<size_t>(hit / 4)) << hit;
    }
    EXPECT_EQ(stats.bonusQueue.back().kind, WhirlwindBonus);
}

TEST_F(Scoring, TheDisplayedScoreRollsUpInDecimalSteps) {
    stats.score = 2345;
    std::vector<int> shown;
    // Each frame adds the largest of 1000, 100, 10 or 1 that fits the remaining gap, so the
    // display never overshoots: from 2000 the gap of 345 calls for 100s, from 2300 the gap of 45
    // for 10s.
    while (stats.displayedScore < stats.score) {
        Frames(1);
        shown.push_back(stats.displayedScore);
    }
    EXPECT_EQ(shown, (std::vector<int>{1000, 2000, 2100, 2200, 2300, 2310, 2320, 2330, 2340, 2341,
                                       2342, 2343, 2344, 2345}));
}

TEST_F(Scoring, HealthStopsAtZeroAndKeepsReportingIt) {
    stats.health.value = 1;
    EXPECT_TRUE(stats.LoseHealth());
    EXPECT_EQ(stats.health.value, 0);
    // Losing health at zero must not go negative, and still answers true.
    EXPECT_TRUE(stats.LoseHealth());
    EXPECT_EQ(stats.health.value, 0);
    stats.health.value = 3;
    EXPECT_FALSE(stats.LoseHealth());
    // Add caps the value at 100: 2 + 500 does not give 502.
    stats.health.Add(500);
    EXPECT_EQ(stats.health.value, 100);
}
