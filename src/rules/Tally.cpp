// Tally state machines. The counter paces each step so the HUD can animate it: it counts
// up from 0 at every step, and the time and chain steps hold it (at 30 and 25) while they
// convert one chip per frame, unless a key converts the rest at once.
#include "rules/Tally.h"
#include <algorithm>
#include "rules/StageWorld.h"
#include "common/Random.h"
#include "rules/StageTable.h"
#include "rules/Stages.h"

namespace {
// Highest chip total. AddChips clamps to it, so 38 chips plus 2 gives 39, and the total stays
// below the 40 entries of TallyState::colours.
const int kMostChips = 39;
const float kRampStep = 0.035f;
const int kChipSound = 0;
const int kCheerSound = 19;

void AddChips(TallyState& tally, int chips) { tally.chips = std::min(tally.chips + chips, kMostChips); }

// Zeroes the counter with each change of step, because the next step measures its own pause or
// hold from 0. delay is left as it is.
void NextStep(TallyState& tally, int step) {
    tally.step = step;
    tally.counter = 0;
}

// Counts the pause before a step; true once it is over.
bool PauseOver(TallyState& tally) { return ++tally.counter > 30; }

// Leaves chips alone on purpose: RunStageTally resets first and then still reads the total to
// choose the stage.
void ResetTally(TallyState& tally) {
    tally.phase = tally.step = tally.delay = tally.counter = 0;
    tally.ramp = 0.0f;
}

void FillChipColours(TallyState& tally) {
    tally.colours[0] = RandomInt() % 5;
    for (int i = 1; i < 40; ++i) {
        // Draws again until the colour differs from the chip before it, so the number of RandomInt
        // calls varies from tally to tally.
        do tally.colours[i] = RandomInt() % 5;
        while (tally.colours[i] == tally.colours[i - 1]);
    }
}

// Health into chips, a point every 10 frames or all at once on a key.
void TallyHealth(StageRun& run, TallyState& tally, StageWorld& world, bool key) {
    Meter& health = run.stats.health;
    if (key) {
        world.PlayEffect(kChipSound);
        // Two chips a point, the same rate as the slow count, for whatever it has not yet
        // converted: 3 points left give 6 chips.
        AddChips(tally, 2 * std::max(health.value - health.min, 0));
        health.value = health.min;
        NextStep(tally, 2);
        return;
    }
    if (tally.delay > 0) {
        --tally.delay;
    } else if (health.value == 0) {
        NextStep(tally, 2);
    } else {
        health.Add(-1);
        // Ten calls drain the delay and the one after converts again, so points go 11 calls apart.
        // The last point is also followed by this wait before the step ends.
        tally.delay = 10;
        world.PlayEffect(kChipSound);
        AddChips(tally, 2);
    }
}

// One chip for the par time itself and one per full 300 frames under it.
void TallyTime(StageRun& run, TallyState& tally, StageWorld& world, bool key) {
    const int par = StageSetupOf(run.stage).timeLimit;
    if (key) {
        world.PlayEffect(kChipSound);
        // At 31 clearFrames has been set to par, which would still pass the loop's test and earn
        // one chip too many, hence the flag.
        const bool converting = tally.counter <= 30;  // 31: the frame-by-frame count finished
        for (; converting && run.clearFrames <= par; run.clearFrames += 300) AddChips(tally, 1);
        run.clearFrames = par;
        NextStep(tally, 4);
        return;
    }
    if (tally.counter < 30) {
        ++tally.counter;
    } else if (tally.counter == 30) {
        // With par 1000 and 400 frames used, the count passes 400, 700 and 1000 for three chips,
        // then stops at 1300. A time over par earns none.
        if (run.clearFrames <= par) {
            world.PlayEffect(kChipSound);
            AddChips(tally, 1);
            run.clearFrames += 300;
        }
        if (run.clearFrames > par) {
            run.clearFrames = par;
            // Leaves the hold for good; from here only a key moves the tally on.
            tally.counter = 31;
        }
    }
}

// One chip per divisor's worth of the longest chain.
void TallyChain(StageRun& run, TallyState& tally, StageWorld& world, bool key) {
    const int divisor = ChainChipDivisor(run.stage);
    if (key) {
        world.PlayEffect(kChipSound);
        // Whole chips only, and the same total as the slow count: a chain of 25 with divisor 10
        // gives 2, either here or while passing 20 and 10.
        AddChips(tally, run.longestChain / divisor);
        run.longestChain = 0;
        NextStep(tally, 6);
        if (tally.chips >= 19) world.PlayEffect(kCheerSound);
        return;
    }
    if (tally.counter != 25) {
        if (tally.counter < 70) ++tally.counter;  // the chain fades out by 70
        return;
    }
    const int chain = run.longestChain;
    if (chain != 0 && chain % divisor == 0) {
        world.PlayEffect(kChipSound);
        AddChips(tally, 1);
    }
    run.longestChain = chain - 1;
    // Covers an empty chain as well, where the subtraction above has just produced -1.
    if (chain <= 1) {
        run.longestChain = 0;
        tally.counter = 26;
    }
}

// A result of 0 means the chips earned no bonus stage. Otherwise the current stage is kept in
// returnStage before the bonus stage takes over as next.
void ChooseStageByChips(StageRun& run, const TallyState& tally) {
    const int bonusStage = BonusStageForChips(run.stage, tally.chips);
    if (bonusStage != 0) {
        run.nextStage = bonusStage;
        run.returnStage = run.stage;
    } else {
        ChooseNextMainStage(run);
    }
}

void OpenInterstitial(StageRun& run, StageWorld& world) {
    world.OpenInterstitial();
    run.mode = StageRun::StageOver;
}
}  // namespace

// Phase 0 ramps in, phase 1 walks through steps 0 to 6, and phase 2 ramps out and picks the next
// stage. Each ramp takes 29 calls, since 28 steps of 0.035 reach only 0.98.
void RunStageTally(StageRun& run, TallyState& tally, StageWorld& world, bool key) {
    if (tally.phase == 0) {
        tally.ramp += kRampStep;
        if (tally.ramp < 1.0f) return;
        FillChipColours(tally);
        tally.phase = 1;
        tally.ramp = 0.0f;
        NextStep(tally, 0);
        return;
    }
    if (tally.phase == 2) {
        tally.ramp += kRampStep;
        if (tally.ramp < 1.0f) return;
        ResetTally(tally);
        ChooseStageByChips(run, tally);
        // Cleared only after the choice above has used the total, so the next tally starts from
        // none.
        tally.chips = 0;
        OpenInterstitial(run, world);
        return;
    }

    // Steps 0, 2 and 4 are pauses of 31 calls that ignore the key; 1, 3 and 5 convert health, time
    // and chain.
    switch (tally.step) {
    case 0:
        if (PauseOver(tally)) NextStep(tally, 1);
        break;
    case 1:
        TallyHealth(run, tally, world, key);
        break;
    case 2:
        if (PauseOver(tally)) {
            // The frames used must be saved before stageFrames is overwritten with the time limit,
            // as TallyTime compares the two.
            run.clearFrames = run.stageFrames;
            run.stageFrames = StageSetupOf(run.stage).timeLimit;
            NextStep(tally, 3);
        }
        break;
    case 3:
        TallyTime(run, tally, world, key);
        break;
    case 4:
        if (PauseOver(tally)) NextStep(tally, 5);
        break;
    case 5:
        TallyChain(run, tally, world, key);
        break;
    default:
        tally.counter = (tally.counter + 1) % 60;  // pulses "Press Spacebar"
        if (key) {
            tally.phase = 2;
            tally.ramp = 0.0f;
        }
        break;
    }
}

// Waits 31 calls, counts to 30, then holds until a key pays the result. Keys pressed before the
// hold have no effect.
void RunBonusTally(StageRun& run, TallyState& tally, StageWorld& world, bool key) {
    switch (tally.phase) {
    case 0:
        if (++tally.counter > 30) {
            tally.phase = 1;
            tally.counter = 0;
        }
        break;
    case 1:
        if (tally.counter < 30) {
            ++tally.counter;
        } else if (tally.counter == 30) {
            if (!key) break;
            run.stats.score += BonusStagePayout(run.stage, run.resultLevel, run.longestChain);
            // Moves off 30 in the same call as the payment, so the score is added once; 29 more
            // calls then reach 60 and end the phase.
            ++tally.counter;
        } else if (++tally.counter >= 60) {
            tally.phase = 2;
        }
        break;
    default:
        OpenInterstitial(run, world);
        ResetTally(tally);
        break;
    }
}
