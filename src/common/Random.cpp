// State and draws of the process-wide generator.
#include "common/Random.h"

namespace {
// The fixed seed makes draws repeatable even before SeedRandom is called.
RandomSequence shared(1);
}

int RandomSequence::Next() {
    // Unsigned wrap-around is part of the sequence. From state 1 it gives 2745024, whose upper
    // bits return 41.
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7fff);
}

void SeedRandom(uint32_t seed) { shared = RandomSequence(seed); }
uint32_t RandomState() { return shared.State(); }

int RandomInt() { return shared.Next(); }

float RandomUnit() {
    float u = static_cast<float>(RandomInt()) / 32767.0f;
    return u >= 1.0f ? 0.0f : u;
}

Vec3 RandomDirection() {
    // Separate statements fix the draw order, which function arguments would leave unspecified.
    float x = RandomUnit() * 2.0f - 1.0f;
    float y = RandomUnit() * 2.0f - 1.0f;
    float z = RandomUnit() * 2.0f - 1.0f;
    return Normalize(Vec3(x, y, z));
}
