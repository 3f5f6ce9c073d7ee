// A pile built with the shipped physics settings: hundreds of boxes and spheres rain into
// the middle of the arena, and after a fixed number of frames every body is still inside,
// at rest, the pile stands several layers high with its deep cells frozen, and the same
// seed always builds the same pile.
#include <cstring>
#include "PhysicsFixture.h"
#include "core/ConfigFile.h"

namespace {
constexpr int kDrops = 840;
constexpr int kFrames = 1500;

uint64_t Mix(uint64_t hash, const void* data, size_t size) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

uint64_t StateHash(const World& world) {
    uint64_t hash = 14695981039346656037ull;
    for (const BoxBody& box : world.boxPool) {
        hash = Mix(hash, &box.index, sizeof box.index);
        hash = Mix(hash, &box.pos, sizeof box.pos);
        hash = Mix(hash, &box.vel, sizeof box.vel);
        hash = Mix(hash, &box.orientation, sizeof box.orientation);
        const bool flags[3] = {box.asleep, box.buried, box.spinning};
        hash = Mix(hash, flags, sizeof flags);
    }
    for (const SphereBody& sphere : world.spherePool) {
        hash = Mix(hash, &sphere.index, sizeof sphere.index);
        hash = Mix(hash, &sphere.pos, sizeof sphere.pos);
        hash = Mix(hash, &sphere.vel, sizeof sphere.vel);
    }
    return Mix(hash, world.columnHeight, sizeof world.columnHeight);
}

class PileScenario : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        LoadPhysicsConfig(ConfigFile("PHYConfig"));
    }

    // Drops one body per frame over a 24-unit square in the middle of a stage-1 arena.
    uint64_t BuildPile(uint32_t seed) {
        SeedRandom(seed);
        BuildWorld(8);
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame < kDrops) {
                const float x = RandomUnit() * 24.0f - 12.0f, z = RandomUnit() * 24.0f - 12.0f;
                if (frame % 20 == 19)
                    world.SpawnSphere(x, 0, z, false);
                else
                    world.SpawnBox(x, 0, z);
            }
            world.Step();
        }
        return StateHash(world);
    }
};

TEST_F(PileScenario, DroppedBodiesSettleIntoAPileThatStaysInsideAndFreezesInside) {
    const uint64_t first = BuildPile(2024);
    EXPECT_EQ(world.boxesInUse + world.spheresInUse, kDrops) << "bodies were lost";
    for (const BoxBody& box : world.boxPool) {
        if (box.index == -1) continue;
        EXPECT_TRUE(box.asleep) << "box " << box.index;
        EXPECT_LT(std::fabs(box.pos.x), 30.0f);
        EXPECT_LT(std::fabs(box.pos.z), 30.0f);
        EXPECT_GT(box.pos.y, -29.5f) << "box " << box.index << " sank into the floor";
    }
    for (const SphereBody& sphere : world.spherePool)
        if (sphere.index != -1) {
            EXPECT_TRUE(sphere.asleep) << "sphere " << sphere.index;
            EXPECT_GT(sphere.pos.y, -29.0f);
        }

    int highest = 0, buriedCells = 0;
    for (auto& column : world.columnHeight)
        for (int height : column) highest = std::max(highest, height);
    EXPECT_GE(highest, 3);
    for (int c = 0; c < kCellCount; ++c) {
        if (!world.grid[c].cellBuried) continue;
        ++buriedCells;
        for (int index : world.grid[c].boxes) EXPECT_TRUE(world.boxPool[index].buried);
    }
    EXPECT_GT(buriedCells, 0);
    int buriedInTheMiddle = 0;
    for (int x = 4; x <= 5; ++x)
        for (int z = 4; z <= 5; ++z) buriedInTheMiddle += world.Cell(x, 0, z).cellBuried;
    EXPECT_GT(buriedInTheMiddle, 0) << "the bottom of the pile's middle did not freeze";
    EXPECT_GT(world.GroundHeightAt(0, 0), -20.0f);

    EXPECT_EQ(BuildPile(2024), first) << "the same seed built a different pile";
    EXPECT_NE(BuildPile(7), first);
}
}  // namespace
