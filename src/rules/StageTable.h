// The fifteen stages: what each one loads and plays, how it ends, what a bonus stage pays,
// and which stage a tally's chips lead to.
#pragma once

enum StageKind { MainStage, BombRainStage, TimedStage, FrenzyStage };

// Health given at the start of a stage: main stages get the run's base health, challenge
// stages that less the challenge penalty, bonus stages a fixed amount.
enum StageHealthRule { BaseHealth, PenalisedHealth, FixedHealth };

struct StageSetup {
    StageKind kind;
    const char* script;
    const char* song;
    int missingWallRows;
    StageHealthRule healthRule;
    int fixedHealth;
    int timeLimit;    // bonus stages: frames until the clock runs out (0: none); main: par time
    int enemiesLeft;  // defeats a timed stage asks for
    int scriptDelay;
};

bool IsStageNumber(int stage);
// The setup of stage 1..15; any other number is treated as stage 1.
const StageSetup& StageSetupOf(int stage);
bool IsMainOrChallengeStage(int stage);
int StartingHealth(int stage, int baseHealth, int challengePenalty);

// Points a won bonus stage pays at the given result level (0 pays nothing).
int BonusStagePayout(int stage, int resultLevel, int longestChain);
// The frenzy stage pays for its longest chain, not for every enemy beaten.
constexpr int kFrenzyPointsPerChain = 2000;
// Units of the longest chain per tally chip.
int ChainChipDivisor(int stage);
// The bonus stage a main-stage tally earns with this many chips, or 0 for none.
int BonusStageForChips(int stage, int chips);
// Upper line of the interstitial screen after a stage.
const char* InterstitialTitle(bool stageWon, int nextStage);
