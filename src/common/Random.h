// The one random generator of the game. Every random draw of every rule comes from here,
// so a run is a pure function of its seed and its key presses.
#pragma once
#include <cstdint>
#include "common/Vec3.h"

// The generator's sequence as a value of its own. The game's one generator is an instance;
// a file that needs draws of its own (the high-score file's check bytes and fillers) keeps a
// separate one, so that reading or writing it never moves the game's draws.
class RandomSequence {
public:
    explicit RandomSequence(uint32_t seed) : state(seed) {}
    // Next value in 0..32767 (linear congruential: state * 214013 + 2531011, bits 16..30).
    int Next();
    uint32_t State() const { return state; }

private:
    uint32_t state;
};

void SeedRandom(uint32_t seed);
uint32_t RandomState();

// Next value of the game's generator, 0..32767.
int RandomInt();
// RandomInt / 32767 in [0, 1): an exact 1.0 becomes 0.0.
float RandomUnit();
// Unit vector from three RandomUnit draws (x, y, z in that order), each as 2u - 1.
Vec3 RandomDirection();
