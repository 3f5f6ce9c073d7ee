// The stage table and the fixed numbers of progression.
#include "rules/StageTable.h"
#include "core/Translation.h"

namespace {
// Holds the fixed data of the stages and answers the progression questions that depend on a
// stage's number. Rows are found by stage number minus one, and the functions below rely on the
// same order: 1 to 3 are main stages, 4 to 6 challenges, 7 to 15 bonus stages. Moving a row
// therefore means changing the payouts, the chip table and the titles with it. Nothing here keeps
// state; the run's values come in as arguments.
const StageSetup kStages[15] = {
    {MainStage, "scripts/box1.vxs", "Level1Song", 8, BaseHealth, 0, 6300, 0, 40},
    {MainStage, "scripts/box2.vxs", "Level2Song", 6, BaseHealth, 0, 10800, 0, 40},
    {MainStage, "scripts/box3.vxs", "Level3Song", 5, BaseHealth, 0, 12600, 0, 40},
    {MainStage, "scripts/chal1.vxs", "Level1Song", 7, PenalisedHealth, 0, 6300, 0, 40},
    {MainStage, "scripts/chal2.vxs", "Level2Song", 6, PenalisedHealth, 0, 10800, 0, 40},
    {MainStage, "scripts/chal3.vxs", "Level3Song", 5, PenalisedHealth, 0, 12600, 0, 40},
    {BombRainStage, "scripts/bs_bomb_rain.vxs", "CreditSong", 2, FixedHealth, 1, 1062, 0, 40},
    {BombRainStage, "scripts/bs_bomb_rain_med.vxs", "CreditSong", 2, FixedHealth, 1, 1062, 0, 40},
    {BombRainStage, "scripts/bs_bomb_rain_hard.vxs", "CreditSong", 2, FixedHealth, 1, 1062, 0, 40},
    {TimedStage, "scripts/bs_quick_kill.vxs", "CreditSong", 2, FixedHealth, 7, 450, 15, 10},
    {TimedStage, "scripts/bs_quick_kill_med.vxs", "CreditSong", 2, FixedHealth, 7, 600, 20, 10},
    {TimedStage, "scripts/bs_quick_kill_hard.vxs", "CreditSong", 2, FixedHealth, 7, 900, 30, 10},
    {FrenzyStage, "scripts/bs_fodder.vxs", "CreditSong", 2, FixedHealth, 7, 900, 0, 40},
    {TimedStage, "scripts/bs_bodder.vxs", "CreditSong", 2, FixedHealth, 1, 0, 65, 40},
    {TimedStage, "scripts/bs_endurance.vxs", "CreditSong", 2, FixedHealth, 1, 1800, 0, 40},
};

// Bonus points by result level 1..4 for the bomb rains; the other stages pay one amount.
const int kBombRainPayouts[3][4] = {
    {5000, 10000, 25000, 150000},
    {20000, 40000, 70000, 250000},
    {25000, 50000, 100000, 500000},
};
}  // namespace

bool IsStageNumber(int stage) { return stage >= 1 && stage <= 15; }

// The fallback to the first row keeps the index inside the table whatever number comes in.
const StageSetup& StageSetupOf(int stage) { return kStages[IsStageNumber(stage) ? stage - 1 : 0]; }

bool IsMainOrChallengeStage(int stage) { return stage >= 1 && stage <= 6; }

// With base health 7 and a penalty of 4 a challenge stage starts at 3. The result is not limited
// here; StartStage clamps it to the meter's range.
int StartingHealth(int stage, int baseHealth, int challengePenalty) {
    const StageSetup& setup = StageSetupOf(stage);
    switch (setup.healthRule) {
    case BaseHealth: return baseHealth;
    case PenalisedHealth: return baseHealth - challengePenalty;
    case FixedHealth: break;
    }
    return setup.fixedHealth;
}

int BonusStagePayout(int stage, int resultLevel, int longestChain) {
    // Has to come before the table lookup, where level 0 would give column -1.
    if (resultLevel <= 0) return 0;
    switch (stage) {
    // Stage 8 at level 3 reads row 1, column 2 and pays 70000. Levels above 4 pay as level 4.
    case 7: case 8: case 9: return kBombRainPayouts[stage - 7][resultLevel > 4 ? 3 : resultLevel - 1];
    case 10: return 250000;
    case 11: return 350000;
    case 12: return 400000;
    // A longest chain of 12 pays 24000. TickStats records only chains of 8 or more, so shorter
    // ones add nothing here.
    case 13: return longestChain * kFrenzyPointsPerChain;
    case 14: return 100000;
    case 15: return 650000;
    default: return 0;
    }
}

// A longest chain of 12 is worth 6 chips on stages 1 and 4 but 4 chips on the others.
int ChainChipDivisor(int stage) { return stage == 1 || stage == 4 ? 2 : 3; }

int BonusStageForChips(int stage, int chips) {
    // Columns: from stage 1 or 4, from 2 or 5, from 3 or 6.
    static const int kByChips[3][3] = {{10, 11, 15}, {7, 8, 9}, {13, 14, 12}};
    // Stages 1 and 4 share column 0, 2 and 5 column 1, 3 and 6 column 2. A stage outside 1 to 6
    // may give a meaningless column, so the check below must stay ahead of the lookups.
    const int column = (stage - 1) % 3;
    if (!IsMainOrChallengeStage(stage)) return 0;
    // The limits are tested from the highest down, so the first match is the best band: stage 5
    // with 28 chips misses 34, passes 27 and leads to stage 8.
    if (chips >= 34) return kByChips[0][column];
    if (chips >= 27) return kByChips[1][column];
    if (chips >= 19) return kByChips[2][column];
    return 0;
}

// A lost stage ignores nextStage. Winning a main or challenge stage leads on to 2 through 6, so
// the title for stage 1 does not come up on that path.
const char* InterstitialTitle(bool stageWon, int nextStage) {
    if (!stageWon) return Tr("Game Over");
    switch (nextStage) {
    case 1: return Tr("Cheat Mode");
    case 2: return Tr("Stage Two");
    case 3: return Tr("Stage Three");
    case 4: case 5: case 6: return Tr("Challenge Mode!");
    default: return Tr("Bonus Stage!");
    }
}
