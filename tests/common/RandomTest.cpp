// The one generator: exact sequence, the unit draw's closed top and the direction draw order.
#include <gtest/gtest.h>
#include "common/Random.h"

TEST(Random, KnownSeedGivesTheExactSequence) {
    SeedRandom(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : expected) EXPECT_EQ(RandomInt(), value);
    SeedRandom(12345);
    EXPECT_EQ(RandomState(), 12345u);
    int first = RandomInt();
    SeedRandom(12345);
    EXPECT_EQ(RandomInt(), first);
}

TEST(Random, UnitDrawStaysBelowOneAndDirectionIsUnit) {
    // Find a state whose next draw is 32767 and check it becomes 0.
    uint32_t seed = 0;
    for (;; ++seed) {
        SeedRandom(seed);
        if (RandomInt() == 32767) break;
    }
    SeedRandom(seed);
    EXPECT_EQ(RandomUnit(), 0.0f);

    SeedRandom(7);
    float u1 = RandomUnit(), u2 = RandomUnit(), u3 = RandomUnit();
    SeedRandom(7);
    Vec3 d = RandomDirection();
    Vec3 raw(2 * u1 - 1, 2 * u2 - 1, 2 * u3 - 1);
    EXPECT_NEAR(Length(d), 1.0f, 1e-6f);
    EXPECT_NEAR(d.x * Length(raw), raw.x, 1e-5f);
    EXPECT_NEAR(d.z * Length(raw), raw.z, 1e-5f);
}
