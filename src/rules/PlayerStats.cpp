// Scoring rules: the pot is multiplied by the chain 30 frames after it last grew and banked
// 15 frames later, so quick successive defeats pay more; feats queue bonuses shown one at
// a time.
#include "rules/PlayerStats.h"
#include <algorithm>

namespace {
// Scores defeats and feats, then turns them into banked score over the following frames.
// ScoreDefeat raises the chain and fills the pot, and TickStats, run once a frame, ages both, so
// the multiplier must outlive the pot's 30-frame wait. Feats take a second path: they are queued
// as bonus events, and TickBonusQueue pays the front one when its frames are used up. Both paths
// end in score, which displayedScore then follows in steps.
const int kSlotPoints[] = {0, 100, 250, 400, 500};
const int kPotLife = 45;
// Longer than the 30 ticks a pot waits for its multiplication; a shorter life would reset the
// multiplier to 0 first and wipe out the pot.
const int kChainLife = 40;
const int kMaxMultiplier = 8;
const int kShortestBonusChain = 8;

int PointsSlot(int characterKind) {
    switch (characterKind) {
    case 2: return 1;   // fodder, and bodders, which are fodder with a bomb head
    case 4: return 2;   // thug
    case 8: return 3;   // ninja
    case 16: return 4;  // wildman
    default: return 0;
    }
}

int ShownSound(int kind) {
    switch (kind) {
    case KungFuBonus: return 16;
    case MadBomberBonus: return 15;
    case HealthUpBonus: return 19;
    case WhirlwindBonus: return 17;
    default: return -1;  // the bowling sound plays when it is queued, the HUD sounds chains
    }
}

int Payout(const BonusEvent& event) {
    switch (event.kind) {
    case BowlingBonus: return 50000;
    case ChainBonus: return 1000 * event.value;
    case KungFuBonus: return 25000;
    case MadBomberBonus: return 100000;
    case WhirlwindBonus: return 50000;
    default: return 0;
    }
}
}  // namespace

void Meter::Add(int amount) { value = std::clamp(value + amount, min, max); }

int DefeatPoints(int characterKind) { return kSlotPoints[PointsSlot(characterKind)]; }

// A thug and then a ninja within 30 frames pot 250 + 400 = 650 at multiplier 2, which banks 1300.
// A kind without a slot still lengthens the chain but leaves the pot and its timer alone.
int PlayerStats::ScoreDefeat(int characterKind) {
    multiplier = std::min(multiplier + 1, kMaxMultiplier);
    ++chainCount;
    chainTimer = kChainLife;
    const int slot = PointsSlot(characterKind);
    if (slot == 0) return 0;
    AddPoints(slot);
    return kSlotPoints[slot];
}

void PlayerStats::AddPoints(int slot) {
    // At 15 or less the pot has already been multiplied, so it is banked first; adding to it would
    // multiply the old points a second time.
    if (potTimer <= 15) {
        score += pot;
        pot = 0;
    }
    pot += kSlotPoints[slot];
    potTimer = kPotLife;
}

bool PlayerStats::TickStats(int& longestChain) {
    bool chainBonus = false;
    if (chainTimer > 0) {
        --chainTimer;
    } else {
        multiplier = 0;
        // chainCount is cleared below, so idle frames that come through here again queue nothing.
        // Chains shorter than 8 never reach longestChain.
        if (chainCount >= kShortestBonusChain) {
            QueueBonus(ChainBonus, chainCount);
            longestChain = std::max(longestChain, chainCount);
            chainBonus = true;
        }
        chainCount = 0;
    }

    // The age is read before the decrement: a pot set to 45 is multiplied on its 30th tick, at age
    // 16, and banked on its 45th, at age 1.
    const int potAge = potTimer--;
    if (potAge == 16) pot *= multiplier;
    if (potAge == 1) {
        score += pot;
        pot = 0;
    }

    if (bowlingWindow > 0)
        --bowlingWindow;
    else
        bowlingCount = 0;

    // One step a frame, the largest that fits: 1250 behind takes one step of 1000, two of 100 and
    // five of 10, eight frames in all.
    const int behind = score - displayedScore;
    if (behind >= 1000) displayedScore += 1000;
    else if (behind >= 100) displayedScore += 100;
    else if (behind >= 10) displayedScore += 10;
    else if (behind > 0) displayedScore += 1;
    return chainBonus;
}

void PlayerStats::CountWhirlwindHit() {
    if (whirlwindCount < 3) {
        ++whirlwindCount;
        return;
    }
    QueueBonus(WhirlwindBonus, 0);
    whirlwindCount = 0;
}

// The third hit completes the crash. Each of the first two reopens the 15-frame window, and
// TickStats drops the count once that has run out.
bool PlayerStats::CountBowlingHit() {
    if (bowlingCount < 2) {
        ++bowlingCount;
        bowlingWindow = 15;
        return false;
    }
    QueueBonus(BowlingBonus, 0);
    bowlingCount = bowlingWindow = 0;
    return true;
}

void PlayerStats::QueueBonus(int kind, int value) { bonusQueue.push_back({kind, value, 90}); }

int PlayerStats::TickBonusQueue() {
    if (bonusQueue.empty()) return -1;
    BonusEvent& front = bonusQueue.front();
    // Only an untouched event still has 90 frames, so the sound is returned once. The number must
    // match the one QueueBonus sets.
    const int sound = front.framesLeft == 90 ? ShownSound(front.kind) : -1;
    if (--front.framesLeft > 0) return sound;
    score += Payout(front);
    bonusQueue.pop_front();
    return sound;
}

void PlayerStats::FlushBonusQueue() {
    // With 0 frames left, one tick pays and removes each event, and the test for 90 fails, which
    // keeps it silent.
    for (BonusEvent& event : bonusQueue) event.framesLeft = 0;
    while (!bonusQueue.empty()) TickBonusQueue();
}

bool PlayerStats::LoseHealth() {
    health.Add(-health.step);
    return health.value == 0;
}
