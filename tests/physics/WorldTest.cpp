// The world: pool allocation and reuse, palette entries, the arena, the spawns, the box rain,
// the explosion, bomb fuses and the height of the pile.
#include <algorithm>
#include <numeric>
#include "PhysicsFixture.h"

namespace {
// Drives a World through its calls and then reads its pools, counters and grid directly.
// BuildWorld sizes the pools from physicsConfig, so a test that wants other limits sets them
// before building. Where the world reports to the outside, the tests install lambdas that record
// the calls, which lets them check sparks, sounds and timing without drawing or playing anything.
class WorldOps : public PhysicsTest {};

TEST_F(WorldOps, PoolsHandOutIndicesInOrderAndReuseFreedOnesFirstInFirstOut) {
    physicsConfig.TOTAL_BOXES = 3;
    physicsConfig.TOTAL_SPHERES = 1;
    BuildWorld();
    EXPECT_EQ(world.SpawnBox(0, 0, 0), 0);
    EXPECT_EQ(world.SpawnBox(0, 0, 0), 1);
    EXPECT_EQ(world.SpawnBox(0, 0, 0), 2);
    EXPECT_EQ(world.SpawnBox(0, 0, 0), -1);
    EXPECT_EQ(world.boxesInUse, 3);
    world.FreeBox(1);
    world.FreeBox(0);
    // Box 1 was freed before box 0, so it comes back first; a stack would have given 0.
    EXPECT_EQ(world.SpawnBox(0, 0, 0), 1);
    EXPECT_EQ(world.SpawnBox(0, 0, 0), 0);
    EXPECT_EQ(world.SpawnSphere(0, 0, 0, false), 0);
    EXPECT_EQ(world.SpawnSphere(0, 0, 0, false), -1);
    EXPECT_EQ(world.spheresInUse, 1);
}

TEST_F(WorldOps, FreeingResetsTheRecordButLeavesItsPlaceAndFreeingTwiceIsHarmless) {
    BuildWorld();
    const int b = world.SpawnBox(1, 2, 3);
    BoxBody& box = Box(b);
    const int palette = box.paletteIndex;
    EXPECT_EQ(world.boxesAssigned[palette], 1);
    // These are moved off their reset values, so that a field the reset forgot would show.
    box.attached = box.knocked = box.buried = box.asleep = true;
    box.collidable = false;
    box.slot = 4;
    box.links.push_back(DynamicLink());
    box.quitCount = 9;
    world.FreeBox(b);
    EXPECT_EQ(box.index, -1);
    EXPECT_FALSE(box.attached || box.knocked || box.buried || box.asleep);
    EXPECT_TRUE(box.collidable);
    EXPECT_EQ(box.slot, -1);
    EXPECT_TRUE(box.links.empty());
    EXPECT_EQ(box.quitCount, 0);
    EXPECT_EQ(box.paletteIndex, -1);
    EXPECT_EQ(world.boxesAssigned[palette], 0);
    EXPECT_EQ(box.pos, Vec3(1, 2, 3));
    world.FreeBox(b);
    EXPECT_EQ(world.boxesInUse, 0);
    // A second entry in the free list would later hand the same box to two owners.
    EXPECT_EQ(std::count(world.freeBoxes.begin(), world.freeBoxes.end(), b), 1);
}

TEST_F(WorldOps, BoxesGoOnlyToPaletteEntriesWithRoomLeft) {
    BuildWorld();
    std::fill(std::begin(world.boxesAssigned), std::end(world.boxesAssigned), kBoxesPerPaletteEntry);
    world.boxesAssigned[7] = kBoxesPerPaletteEntry - 2;
    EXPECT_EQ(Box(world.SpawnBox(0, 0, 0)).paletteIndex, 7);
    EXPECT_EQ(Box(world.SpawnBox(0, 0, 0)).paletteIndex, 7);
    // The pool still has 62 of its 64 boxes, so this refusal comes from the palette, and the
    // failed spawn must not count as in use.
    EXPECT_EQ(world.SpawnBox(0, 0, 0), -1);
    EXPECT_EQ(world.boxesInUse, 2);
}

TEST_F(WorldOps, TheArenaHasAFloorAndTheWallRowsLeftByTheStage) {
    struct Case {
        int missingRows;
        size_t tiles;
    };
    // The floor takes 100 tiles and a full wall row 40, so 8 missing rows out of 10 leave 100 + 2
    // × 40 = 180. Counts outside the range act like its ends: 12 like 10, and -3 like 0.
    for (const Case& c : {Case{8, 180}, Case{10, 100}, Case{0, 500}, Case{12, 100}, Case{-3, 500}}) {
        BuildWorld(c.missingRows);
        EXPECT_EQ(world.tiles.size(), c.tiles) << c.missingRows;
        size_t listed = 0;
        for (const GridCell& cell : world.grid) listed += cell.tiles.size();
        EXPECT_EQ(listed, c.tiles) << c.missingRows;
    }
    BuildWorld(8);
    for (const ArenaTile& tile : world.tiles) {
        // A tile reaches 3 units from its centre, so this point lies on the face that looks into
        // the arena.
        const Vec3 inner = tile.tilePos + tile.Normal() * 3.0f;
        const float face = tile.side == ArenaTile::Floor ? inner.y : (tile.side < 2 ? inner.x : inner.z);
        EXPECT_EQ(std::fabs(face), 30.0f);
        EXPECT_LE(tile.tilePos.y, -15.0f);  // two rows of walls: tops at y = -18
    }
    const std::vector<int>& corner = world.Cell(0, 0, 0).tiles;
    ASSERT_EQ(corner.size(), 3u);
    EXPECT_EQ(world.tiles[corner[0]].side, ArenaTile::Floor);
    EXPECT_EQ(world.tiles[corner[1]].side, ArenaTile::WallLowX);
    EXPECT_EQ(world.tiles[corner[2]].side, ArenaTile::WallLowZ);
}

TEST_F(WorldOps, GroundHeightWeighsRestingBoxTopsByHorizontalDistance) {
    BuildWorld();
    auto rest = [&](float x, float z) { Box(PlaceBox({x, -29, z})).asleep = true; };
    // Column (5, 5) spans x and z from 0 to 6.
    rest(5.5f, 0.5f);
    rest(0.5f, 5.5f);
    // The height is looked up by grid column, so the boxes have to be binned first.
    BinBodies(world);
    EXPECT_EQ(world.GroundHeightAt(40, 0), 0.0f);
    EXPECT_EQ(world.GroundHeightAt(-10, -10), -30.0f);
    // Both boxes exactly 5 units away: no weight.
    EXPECT_EQ(world.GroundHeightAt(0.5f, 0.5f), -30.0f);
    // On top of one: its top; beside it, a blend toward the floor.
    EXPECT_FLOAT_EQ(world.GroundHeightAt(5.5f, 0.5f), -28.0f);
    // The weight is 1 - 0.04 × the squared distance: 2 units give 0.84 and a height of -28.32. The
    // other box is more than 5 units away and adds nothing.
    const float w = 1.0f - 0.04f * 4.0f;
    EXPECT_FLOAT_EQ(world.GroundHeightAt(5.5f, 2.5f), -30.0f * (1 - w) + -28.0f * w);
}

TEST_F(WorldOps, ABombExplodesOnTheSeventyFifthStepAndItsSparkEndsWithIt) {
    BuildWorld();
    int sparkA = 0, sparkB = 0;
    std::vector<Effect*> finished;
    std::vector<Vec3> sparkPlaces;
    std::vector<std::pair<int, int>> explosions;
    int step = 0;
    world.hooks.createFuseSpark = [&](const Vec3& p) {
        sparkPlaces.push_back(p);
        // The addresses serve only to tell the sparks apart; no Effect lies behind them.
        return reinterpret_cast<Effect*>(sparkPlaces.size() == 1 ? &sparkA : &sparkB);
    };
    world.hooks.moveFuseSpark = [&](Effect*, const Vec3& p) { sparkPlaces.push_back(p); };
    world.hooks.finishFuseSpark = [&](Effect* e) { finished.push_back(e); };
    world.hooks.cameraSide = [] { return Vec3(1, 0, 0); };
    world.hooks.explodeBomb = [&](int sphere) {
        explosions.push_back({step, sphere});
        world.FreeSphere(sphere);
    };
    const int bomb = world.SpawnSphere(0, 10, 0, true);
    EXPECT_EQ(sparkPlaces.front(), Vec3(-0.6f, 14, 0));
    // Runs five steps past the explosion: with the sphere freed by the hook, they must neither
    // explode it again nor move the spark.
    for (step = 1; step <= 80; ++step) world.Step();
    EXPECT_EQ(explosions, (std::vector<std::pair<int, int>>{{75, bomb}}));
    EXPECT_EQ(finished, std::vector<Effect*>{reinterpret_cast<Effect*>(&sparkA)});
    // One place from the creation and one from each of 75 moves, the exploding step included.
    EXPECT_EQ(sparkPlaces.size(), 76u);

    // With no sphere left for a bomb, its spark is ended at once.
    physicsConfig.TOTAL_SPHERES = 0;
    BuildWorld();
    EXPECT_EQ(world.SpawnSphere(0, 10, 0, true), -1);
    // Getting sparkB here shows that the spark is created before the spawn finds no sphere.
    EXPECT_EQ(finished.back(), reinterpret_cast<Effect*>(&sparkB));
}

TEST_F(WorldOps, TheBoxRainSlowsAsThePileGrowsAndStopsPastTwoHundredFifty) {
    // Leaves room beyond 251 boxes, so that the stop at that count comes from the rain's own limit
    // and not from a full pool.
    physicsConfig.TOTAL_BOXES = 300;
    struct Case {
        int inUse, countdown;
        int boxesAfter, spheresAfter, countdownAfter;
    };
    // A drop restarts the countdown at the new box count, so the wait grows with the pile: 40
    // boxes become 41, and so does the countdown. A running countdown just loses one, 5 to 4, and
    // at 251 boxes nothing falls and it stays at 0.
    const Case cases[] = {
        {40, 0, 41, 1, 41}, {41, 0, 42, 0, 42}, {40, 5, 40, 0, 4}, {251, 0, 251, 0, 0}, {250, 0, 251, 0, 251},
    };
    for (const Case& c : cases) {
        BuildWorld();
        for (int i = 0; i < c.inUse; ++i) world.SpawnBox(0, 0, 0);
        int countdown = c.countdown;
        world.BoxRain(countdown);
        EXPECT_EQ(world.boxesInUse, c.boxesAfter) << c.inUse << "/" << c.countdown;
        EXPECT_EQ(world.spheresInUse, c.spheresAfter) << c.inUse << "/" << c.countdown;
        EXPECT_EQ(countdown, c.countdownAfter) << c.inUse << "/" << c.countdown;
    }
}

class Blast : public CharacterHooks {
public:
    // The centre of the blast: the middle of the arena, one unit above the floor.
    Vec3 PlayerPosition() const override { return {0, -29, 0}; }
};

TEST_F(WorldOps, TheArenaBlowsApartFromThePlayerOnlyOnce) {
    BuildWorld();
    Blast player;
    CharacterHooks* none = world.characters;
    world.characters = &player;
    int flashes = 0, clears = 0;
    std::vector<int> sounds;
    world.hooks.startFlash = [&] { ++flashes; };
    world.hooks.clearBuriedBoxes = [&] { ++clears; };
    world.hooks.playSound = [&](int sound) { sounds.push_back(sound); };
    const int b = PlaceBox({2, -29, 0});
    Box(b).asleep = Box(b).buried = true;
    const int s = PlaceSphere({0, -28, 0});
    world.Explode();
    EXPECT_TRUE(world.exploded);
    EXPECT_FALSE(Box(b).collidable || Box(b).asleep || Box(b).buried);
    // The velocity is the offset from the player times 75, so 2 units give 150 here and the
    // sphere's 1 unit gives 75.
    EXPECT_EQ(Box(b).vel, Vec3(150, 0, 0));
    EXPECT_TRUE(Box(b).spinning);
    EXPECT_EQ(Sphere(s).vel, Vec3(0, 75, 0));
    for (const ArenaTile& tile : world.tiles) {
        // Projecting the velocity onto the offset recovers the factor it was scaled by, which for
        // tiles may lie anywhere from 25 to 75.
        const float f = Dot(tile.tileVel, tile.tilePos - Vec3(0, -29, 0)) /
                        LengthSquared(tile.tilePos - Vec3(0, -29, 0));
        EXPECT_GE(f, 25.0f);
        EXPECT_LE(f, 75.0f);
        EXPECT_FALSE(tile.spin == Quaternion());
    }
    // An unchanged random state shows that the second call draws nothing, and the zeroed velocity
    // that it pushes nothing.
    const uint32_t drawsAfterFirst = RandomState();
    Box(b).vel = Vec3();
    world.Explode();
    EXPECT_EQ(RandomState(), drawsAfterFirst);
    EXPECT_EQ(Box(b).vel, Vec3());
    EXPECT_EQ(flashes, 1);
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(sounds, std::vector<int>{12});

    // Nothing collides while it flies apart.
    world.Step();
    EXPECT_TRUE(Box(b).boxContacts.empty() && Box(b).tileContacts.empty());
    // player ends with this test body while the world lives on in the fixture, so the pointer must
    // not stay behind.
    world.characters = none;
}
}  // namespace
