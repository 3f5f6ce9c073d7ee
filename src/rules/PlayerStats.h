// The player's score, the pot of points waiting to be banked, the chain multiplier, the
// feat counters, the queue of bonus events and the health meter. The HUD only reads this;
// the game's frame ticks it, and defeats, throws and blasts feed it.
#pragma once
#include <deque>
#include <string>

// A bounded counter; every change is clamped to min..max.
struct Meter {
    std::string name = "Health";
    int value = 7;
    int min = 0;
    int max = 100;
    int step = 1;

    void Add(int amount);
};

enum BonusKind {
    BowlingBonus = 0, ChainBonus = 1, KungFuBonus = 2, MadBomberBonus = 3, HealthUpBonus = 4,
    WhirlwindBonus = 5
};

struct BonusEvent {
    int kind = 0;
    int value = 0;
    int framesLeft = 90;  // frames at the front of the queue before it pays
};

// Points of an enemy kind's defeat (fodder and bodder, thug, ninja, wildman); 0 for others.
int DefeatPoints(int characterKind);

struct PlayerStats {
    Meter health;
    int score = 0;
    int pot = 0;
    int displayedScore = 0;
    int multiplier = 0;
    int chainCount = 0;
    int whirlwindCount = 0;
    int bowlingCount = 0;
    int bowlingWindow = 0;
    int chainTimer = 0;
    int potTimer = 0;
    std::deque<BonusEvent> bonusQueue;

    // A defeat by the player: raises the chain and pots the kind's points. Returns those
    // points (the pop-up shows them times the new multiplier).
    int ScoreDefeat(int characterKind);
    // Banks a pot that is about to expire, then pots the slot's points (slots 1..4).
    void AddPoints(int slot);
    // Once a frame outside the pause. Ends a chain whose timer ran out; a long one queues
    // its bonus, raises longestChain and returns true.
    bool TickStats(int& longestChain);
    void CountWhirlwindHit();
    // True when this hit completed a bowling crash (whose sound plays at once).
    bool CountBowlingHit();
    void QueueBonus(int kind, int value);
    // Once a frame outside the pause: shows, counts down and pays the front event only.
    // Returns the sound effect to play for an event shown for the first time, else -1.
    int TickBonusQueue();
    // Pays every queued event at once, without their sounds.
    void FlushBonusQueue();
    // One hit's worth of health; true when health is now 0.
    bool LoseHealth();
};
