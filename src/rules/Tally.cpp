// Tally state machines. tallyCounter paces each step so the HUD can animate it: it counts
// up from 0 at every step, and the time and chain steps hold it (at 30 and 25) while they
// convert one chip per frame, unless a key converts the rest at once.
#include "rules/Tally.h"
#include <algorithm>
#include "app/Game.h"
#include "core/KeyCodes.h"
#include "common/Random.h"
#include "rules/StageTable.h"
#include "rules/Stages.h"

namespace {
const int kMostChips = 39;
const float kRampStep = 0.035f;
const int kChipSound = 0;
const int kCheerSound = 19;

bool TallyKeyPressed(const Game& game) {
    const Input& input = game.input;
    return input.ActionPressed(ActionAttack) || input.ActionPressed(ActionGrab1) ||
           input.ActionPressed(ActionGrab2) || input.KeyPressed(Key::Enter) ||
           input.KeyPressed(Key::Space);
}

void AddChips(Game& game, int chips) { game.tallyChips = std::min(game.tallyChips + chips, kMostChips); }

void NextStep(Game& game, int step) {
    game.tallyStep = step;
    game.tallyCounter = 0;
}

// Counts the pause before a step; true once it is over.
bool PauseOver(Game& game) { return ++game.tallyCounter > 30; }

void ResetTally(Game& game) {
    game.tallyPhase = game.tallyStep = game.tallyDelay = game.tallyCounter = 0;
    game.tallyRamp = 0.0f;
}

void FillChipColours(Game& game) {
    game.tallyColours[0] = RandomInt() % 5;
    for (int i = 1; i < 40; ++i) {
        do game.tallyColours[i] = RandomInt() % 5;
        while (game.tallyColours[i] == game.tallyColours[i - 1]);
    }
}

// Health into chips, a point every 10 frames or all at once on a key.
void TallyHealth(Game& game, bool key) {
    Meter& health = game.stats.health;
    if (key) {
        game.stageWorld->PlayEffect(kChipSound);
        AddChips(game, 2 * std::max(health.value - health.min, 0));
        health.value = health.min;
        NextStep(game, 2);
        return;
    }
    if (game.tallyDelay > 0) {
        --game.tallyDelay;
    } else if (health.value == 0) {
        NextStep(game, 2);
    } else {
        health.Add(-1);
        game.tallyDelay = 10;
        game.stageWorld->PlayEffect(kChipSound);
        AddChips(game, 2);
    }
}

// One chip for the par time itself and one per full 300 frames under it.
void TallyTime(Game& game, bool key) {
    const int par = StageSetupOf(game.stage).timeLimit;
    if (key) {
        game.stageWorld->PlayEffect(kChipSound);
        const bool converting = game.tallyCounter <= 30;  // 31: the frame-by-frame count finished
        for (; converting && game.clearFrames <= par; game.clearFrames += 300) AddChips(game, 1);
        game.clearFrames = par;
        NextStep(game, 4);
        return;
    }
    if (game.tallyCounter < 30) {
        ++game.tallyCounter;
    } else if (game.tallyCounter == 30) {
        if (game.clearFrames <= par) {
            game.stageWorld->PlayEffect(kChipSound);
            AddChips(game, 1);
            game.clearFrames += 300;
        }
        if (game.clearFrames > par) {
            game.clearFrames = par;
            game.tallyCounter = 31;
        }
    }
}

// One chip per divisor's worth of the longest chain.
void TallyChain(Game& game, bool key) {
    const int divisor = ChainChipDivisor(game.stage);
    if (key) {
        game.stageWorld->PlayEffect(kChipSound);
        AddChips(game, game.longestChain / divisor);
        game.longestChain = 0;
        NextStep(game, 6);
        if (game.tallyChips >= 19) game.stageWorld->PlayEffect(kCheerSound);
        return;
    }
    if (game.tallyCounter != 25) {
        if (game.tallyCounter < 70) ++game.tallyCounter;  // the chain fades out by 70
        return;
    }
    const int chain = game.longestChain;
    if (chain != 0 && chain % divisor == 0) {
        game.stageWorld->PlayEffect(kChipSound);
        AddChips(game, 1);
    }
    game.longestChain = chain - 1;
    if (chain <= 1) {
        game.longestChain = 0;
        game.tallyCounter = 26;
    }
}

void ChooseStageByChips(Game& game) {
    const int bonusStage = BonusStageForChips(game.stage, game.tallyChips);
    if (bonusStage != 0) {
        game.nextStage = bonusStage;
        game.returnStage = game.stage;
    } else {
        ChooseNextMainStage(game);
    }
}

void OpenInterstitial(Game& game) {
    game.frontEnd.EnterState(game, Interstitial);
    game.mode = Game::StageOver;
}
}  // namespace

void RunStageTally(Game& game) {
    if (game.tallyPhase == 0) {
        game.tallyRamp += kRampStep;
        if (game.tallyRamp < 1.0f) return;
        FillChipColours(game);
        game.tallyPhase = 1;
        game.tallyRamp = 0.0f;
        NextStep(game, 0);
        return;
    }
    if (game.tallyPhase == 2) {
        game.tallyRamp += kRampStep;
        if (game.tallyRamp < 1.0f) return;
        ResetTally(game);
        ChooseStageByChips(game);
        game.tallyChips = 0;
        OpenInterstitial(game);
        return;
    }

    const bool key = TallyKeyPressed(game);
    switch (game.tallyStep) {
    case 0:
        if (PauseOver(game)) NextStep(game, 1);
        break;
    case 1:
        TallyHealth(game, key);
        break;
    case 2:
        if (PauseOver(game)) {
            game.clearFrames = game.stageFrames;
            game.stageFrames = StageSetupOf(game.stage).timeLimit;
            NextStep(game, 3);
        }
        break;
    case 3:
        TallyTime(game, key);
        break;
    case 4:
        if (PauseOver(game)) NextStep(game, 5);
        break;
    case 5:
        TallyChain(game, key);
        break;
    default:
        game.tallyCounter = (game.tallyCounter + 1) % 60;  // pulses "Press Spacebar"
        if (key) {
            game.tallyPhase = 2;
            game.tallyRamp = 0.0f;
        }
        break;
    }
}

void RunBonusTally(Game& game) {
    switch (game.tallyPhase) {
    case 0:
        if (++game.tallyCounter > 30) {
            game.tallyPhase = 1;
            game.tallyCounter = 0;
        }
        break;
    case 1:
        if (game.tallyCounter < 30) {
            ++game.tallyCounter;
        } else if (game.tallyCounter == 30) {
            if (!TallyKeyPressed(game)) break;
            game.stats.score += BonusStagePayout(game.stage, game.resultLevel, game.longestChain);
            ++game.tallyCounter;
        } else if (++game.tallyCounter >= 60) {
            game.tallyPhase = 2;
        }
        break;
    default:
        OpenInterstitial(game);
        ResetTally(game);
        break;
    }
}
