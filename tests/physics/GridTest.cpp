// The collision grid: binning at the arena edges, which pairs are tested and woken, what a
// contact records, the tile tests, the bury check and the height map.
#include <algorithm>
#include <cmath>
#include "PhysicsFixture.h"

namespace {
class Grid : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        BuildWorld();
    }
    // Cells whose box (or sphere) list holds the body.
    std::vector<int> CellsHolding(int kind, int index) {
        std::vector<int> cells;
        for (int c = 0; c < kCellCount; ++c) {
            const auto& list = kind == Body::Box ? world.grid[c].boxes : world.grid[c].spheres;
            if (std::count(list.begin(), list.end(), index) > 0) cells.push_back(c);
        }
        return cells;
    }
    void Pass() {
        BinBodies(world);
        CellPass(world);
    }
};

TEST_F(Grid, BinningFollowsTheArenaEdges) {
    struct Case {
        const char* what;
        bool sphere, asleep;
        Vec3 p;
        std::vector<int> cells;  // empty and freed: the body went back to its pool
        bool freed;
    };
    const Case cases[] = {
        {"box on the floor: bottom layer only", false, false, {3, -29, 3}, {CellNumber(5, 0, 5)}, false},
        {"box across cell borders", false, false, {0, -29, 3}, {CellNumber(4, 0, 5), CellNumber(5, 0, 5)}, false},
        {"centre just past the -x wall still meets the wall", false, false, {-30.2f, 0, 3}, {CellNumber(0, 4, 5), CellNumber(0, 5, 5)}, false},
        {"centre just past the +x wall still meets the wall", false, false, {30.2f, 0, 3}, {CellNumber(9, 4, 5), CellNumber(9, 5, 5)}, false},
        {"centre a unit and more past the -x wall touches nothing", false, false, {-31.2f, 0, 3}, {}, false},
        {"centre a unit and more past the -z wall touches nothing", false, false, {3, 0, -31.2f}, {}, false},
        {"sleeping box past the +x wall is freed", false, true, {30.6f, 0, 3}, {}, true},
        {"sleeping box past the -x wall is freed", false, true, {-30.6f, 0, 3}, {}, true},
        {"awake box past the wall is kept", false, false, {30.6f, 0, 3}, {CellNumber(9, 4, 5), CellNumber(9, 5, 5)}, false},
        {"sleeping sphere within its wider margin stays", true, true, {30.6f, -29, 3}, {CellNumber(9, 0, 5)}, false},
        {"sleeping sphere past its margin is freed", true, true, {30.8f, -29, 3}, {}, true},
        {"sleeping box pressed into the floor is kept in the bottom layer", false, true, {3, -31.5f, 3}, {CellNumber(5, 0, 5)}, false},
        {"sleeping box under the floor tiles is freed", false, true, {3, -37, 3}, {}, true},
        {"centre a little under the floor still enters the bottom layer", false, false, {3, -30.4f, 3}, {CellNumber(5, 0, 5)}, false},
    };
    for (const Case& c : cases) {
        const int kind = c.sphere ? Body::Sphere : Body::Box;
        const int index = c.sphere ? PlaceSphere(c.p) : PlaceBox(c.p);
        world.BodyOf(kind, index).asleep = c.asleep;
        BinBodies(world);
        EXPECT_EQ(CellsHolding(kind, index), c.cells) << c.what;
        EXPECT_EQ(world.BodyOf(kind, index).index == -1, c.freed) << c.what;
        if (!c.freed) (c.sphere ? world.FreeSphere(index) : world.FreeBox(index));
    }
}

// A pile leans on the walls and presses on the floor; a box squeezed a little past a wall's
// face or into the floor must come back, not drop out of the world and out of the pile.
TEST_F(Grid, BoxesPressedPastAWallOrIntoTheFloorStayInTheArena) {
    const Vec3 pressed[] = {{-30.3f, -29, 3}, {30.3f, -29, 3}, {3, -29, -30.3f}, {3, -29, 30.3f}};
    for (const Vec3& p : pressed) {
        const int index = PlaceBox(p);
        for (int step = 0; step < 90; ++step) world.Step();
        const BoxBody& box = Box(index);
        ASSERT_NE(box.index, -1) << p.x << " " << p.z;
        EXPECT_GT(box.pos.y, -31.0f) << p.x << " " << p.z;
        EXPECT_LE(std::max(std::fabs(box.pos.x), std::fabs(box.pos.z)), 30.5f) << p.x << " " << p.z;
        world.FreeBox(index);
    }
    const int sunk = PlaceBox({3, -31.5f, 3});
    Box(sunk).asleep = true;
    BinBodies(world);
    ASSERT_NE(Box(sunk).index, -1);
    EXPECT_FLOAT_EQ(Box(sunk).pos.y, -30.5f);
    EXPECT_FLOAT_EQ(Box(sunk).worldCorners[0].y - Box(sunk).cornerOffsets[0].y, -30.5f);
}

TEST_F(Grid, BodiesEnteringABuriedCellAreFrozenAndMakeItRest) {
    world.Cell(5, 0, 5).cellBuried = true;
    const int b = PlaceBox({3, -29, 3});
    const int s = PlaceSphere({4, -29, 4});
    Pass();
    EXPECT_TRUE(Box(b).buried && Box(b).asleep);
    EXPECT_TRUE(Sphere(s).buried && Sphere(s).asleep);
    EXPECT_EQ(world.Cell(5, 0, 5).restingBoxes, std::vector<int>{b});
    EXPECT_TRUE(world.Cell(5, 0, 5).quiet);
}

// Two boxes overlapping a little along x inside the single cell (5, 5, 5).
TEST_F(Grid, OnlyPairsWithAnAwakeBodyAreTestedAndOnlyFastBodiesWakeSleepers) {
    physicsConfig.JOSTLE_POWER = 1200.0f;
    struct Case {
        const char* what;
        bool aAsleep, bAsleep, bBuried;
        float aSpeed, bSpeed;
        bool contact, bAwakeAfter;
    };
    const Case cases[] = {
        {"two sleepers are skipped", true, true, false, 0, 0, false, false},
        {"a fast body wakes the sleeper", false, true, false, 1300, 0, true, true},
        {"a jostle past the pair's power but below the jostle power lets it sleep", false, true, false, 1100, 0, true,
         false},
        {"the velocity a sleeper kept does not count", false, true, false, 500, 2000, true, false},
        {"a buried box never wakes", false, true, true, 5000, 0, true, false},
    };
    for (const Case& c : cases) {
        const int a = PlaceBox({3, 3, 3});
        const int b = PlaceBox({4.8f, 3, 3});
        Box(a).asleep = c.aAsleep;
        Box(b).asleep = c.bAsleep;
        Box(b).buried = c.bBuried;
        Box(a).vel = Vec3(0, -c.aSpeed, 0);
        Box(b).vel = Vec3(0, -c.bSpeed, 0);
        Pass();
        EXPECT_EQ(Box(a).boxContacts.size(), c.contact ? 1u : 0u) << c.what;
        EXPECT_EQ(!Box(b).asleep, c.bAwakeAfter) << c.what;
        world.FreeBox(a);
        world.FreeBox(b);
    }
}

TEST_F(Grid, APairSharingTwoCellsIsRecordedAndHandsVelocityOverOnce) {
    // Both boxes straddle the y border between layers 4 and 5; a third box lies in layer 5
    // only, and meets the first in that one shared cell.
    const int a = PlaceBox({3, 0, 3});
    const int b = PlaceBox({4.8f, 0, 3});
    const int c = PlaceBox({3, 1.9f, 3});
    Box(a).vel = Vec3(1000, 0, 0);
    Box(a).disp = Vec3(0.5f, 0, 0);
    Pass();
    EXPECT_EQ(Box(a).boxContacts, (std::vector<int>{b, c}));
    EXPECT_EQ(Box(b).boxContacts, (std::vector<int>{a, c}));
    EXPECT_EQ(Box(c).boxContacts, (std::vector<int>{a, b}));
    // A was pushed back along -x, so its x velocity goes over once: 0.5 × 1000.
    EXPECT_FLOAT_EQ(Box(b).impulse.x, 500.0f);
    EXPECT_LT(Box(a).push.x, 0.0f);
    EXPECT_GT(Box(b).push.x, 0.0f);
}

TEST_F(Grid, AFallingBoxIsPushedOutThroughTheFaceItCameIn) {
    const int top = PlaceBox({0, 1.9f, 0});
    const int bottom = PlaceBox({0, 0, 0});
    Box(top).disp = Vec3(0, -0.5f, 0);
    EXPECT_TRUE(PairTest(world, Box(top), Box(bottom)));
    EXPECT_EQ(Box(top).push, Vec3(0, 4, 0));
    EXPECT_EQ(Box(bottom).push, Vec3(0, -4, 0));
    EXPECT_EQ(Box(top).contactFlags & 0xff, 0b11001100);  // its four lower corners
    EXPECT_EQ(Box(bottom).contactFlags & 0xff, 0b00110011);
}

// A box turned 45 degrees about y reaches 1.414 along x: its corner meets a box whose face
// is at 1.4, and misses one whose face is at 1.42. Near pairs are rejected early by how far
// both boxes reach along the line between them, which must count both boxes' turns.
TEST_F(Grid, ATurnedBoxsCornerIsFoundJustInsideItsNeighbour) {
    struct Case {
        float x;
        bool touches;
    };
    for (const Case& c : {Case{2.4f, true}, Case{2.42f, false}}) {
        const int turned = PlaceBox({0, 0, 0});
        Box(turned).orientation = NormalizeQuaternion(Quaternion(std::cos(0.3926991f), 0, std::sin(0.3926991f), 0));
        Box(turned).UpdateRotation();
        Box(turned).PlaceCorners();
        const int square = PlaceBox({c.x, 0, 0});
        EXPECT_EQ(PairTest(world, Box(square), Box(turned)), c.touches) << c.x;
        EXPECT_EQ((Box(turned).contactFlags & 0xff) != 0, c.touches) << c.x;
        world.FreeBox(turned);
        world.FreeBox(square);
    }
}

TEST_F(Grid, OneSidedContactsPushTheOtherBodyTheOppositeWay) {
    // The box's corners are all out of the sphere; the sphere finds the box.
    const int b = PlaceBox({0, 0, 0});
    const int s = PlaceSphere({2, 0, 0});
    // Velocity goes over only from a body already pushed along that axis: the sphere is,
    // the box is not (yet).
    Box(b).vel = Vec3(800, 0, 0);
    Sphere(s).vel = Vec3(-900, 0, 0);
    EXPECT_TRUE(PairTest(world, Box(b), Sphere(s)));
    EXPECT_EQ(Box(b).impulse, Vec3(-450, 0, 0));
    EXPECT_EQ(Sphere(s).impulse, Vec3());
    EXPECT_EQ(Sphere(s).push, Vec3(2, 0, 0));
    EXPECT_EQ(Box(b).push, Vec3(-2, 0, 0));
    EXPECT_EQ(Box(b).contactFlags, kTouched);
    EXPECT_EQ(Box(b).sphereContacts, std::vector<int>{s});
    EXPECT_EQ(Sphere(s).boxContacts, std::vector<int>{b});
    // Out of reach: nothing at all is recorded.
    const int far = PlaceSphere({0, 3.1f, 0});
    EXPECT_FALSE(PairTest(world, Box(b), Sphere(far)));
    EXPECT_TRUE(Sphere(far).boxContacts.empty());
}

TEST_F(Grid, TileTestsIncludeTheLowerFaceAndExcludeTheUpper) {
    ArenaTile floor;
    floor.side = ArenaTile::Floor;
    floor.tilePos = Vec3(3, -33, 3);
    BoxBody resting;
    resting.pos = Vec3(3, -29, 3);  // lower corners exactly on the tile's top face
    EXPECT_FALSE(TileBoxTest(floor, resting));
    BoxBody under;
    under.pos = Vec3(3, -37, 3);  // upper corners exactly on the tile's bottom face
    EXPECT_TRUE(TileBoxTest(floor, under));
    EXPECT_EQ(under.contactFlags, 0b00110011);
    EXPECT_EQ(under.push, Vec3(0, 1, 0));

    // Spheres meet only the tile's inner face plane, wherever they are along it.
    struct Case {
        int side;
        Vec3 tile, sphere;
        bool touches;
    };
    const Case cases[] = {
        {ArenaTile::Floor, {3, -33, 3}, {100, -33, -100}, true},
        {ArenaTile::Floor, {3, -33, 3}, {3, -28.5f, 3}, false},
        {ArenaTile::WallLowX, {-33, 3, 3}, {-28.7f, 50, 50}, true},
        {ArenaTile::WallHighX, {33, 3, 3}, {28.5f, 3, 3}, false},
        {ArenaTile::WallLowZ, {3, 3, -33}, {3, 3, -29}, true},
        {ArenaTile::WallHighZ, {3, 3, 33}, {3, 3, 28.7f}, true},
        {7, {3, 3, 33}, {3, 3, 33}, false},
    };
    for (const Case& c : cases) {
        ArenaTile tile;
        tile.side = c.side;
        tile.tilePos = c.tile;
        SphereBody sphere;
        sphere.pos = c.sphere;
        EXPECT_EQ(TileSphereTest(tile, sphere), c.touches) << "side " << c.side;
        EXPECT_EQ(sphere.push, c.touches ? tile.Normal() : Vec3()) << "side " << c.side;
    }
}

TEST_F(Grid, ACellIsBuriedWhenEveryExistingNeighbourColumnIsHighEnough) {
    std::vector<std::vector<int>> baked;
    world.hooks.buryBoxes = [&](const std::vector<int>& boxes) { baked.push_back(boxes); };
    // Cell (0, 0, 1) on the floor at the -x wall has six existing neighbour columns; held by
    // the floor and the wall, it needs them one layer higher than itself plus one.
    auto raise = [&](int height) {
        for (int x = 0; x <= 1; ++x)
            for (int z = 0; z <= 2; ++z) world.columnHeight[x][z] = height;
    };
    const int edge = PlaceBox({-28, -29, -21});
    Box(edge).asleep = true;
    raise(1);
    Pass();
    EXPECT_FALSE(world.Cell(0, 0, 1).cellBuried);
    raise(2);
    world.columnHeight[1][2] = 1;
    Pass();
    EXPECT_FALSE(world.Cell(0, 0, 1).cellBuried);
    raise(2);
    Pass();
    EXPECT_TRUE(world.Cell(0, 0, 1).cellBuried);
    EXPECT_TRUE(Box(edge).buried);
    EXPECT_FALSE(world.Cell(0, 1, 1).cellBuried);
    EXPECT_EQ(baked, (std::vector<std::vector<int>>{{edge}}));

    // A cell in the open above the floor needs its neighbours two layers higher than itself.
    for (int x = 4; x <= 6; ++x)
        for (int z = 4; z <= 6; ++z) world.columnHeight[x][z] = 3;
    const int raised = PlaceBox({3, -23, 3});
    Box(raised).asleep = true;
    Pass();
    EXPECT_FALSE(world.Cell(5, 1, 5).cellBuried);
    EXPECT_FALSE(Box(raised).buried);
    world.FreeBox(raised);

    // Near the centre a frozen box is left out of the baked boxes but still frozen.
    for (int x = 4; x <= 6; ++x)
        for (int z = 4; z <= 6; ++z) world.columnHeight[x][z] = 5;
    const int inner = PlaceBox({3, -29, 3});
    Pass();
    EXPECT_TRUE(Box(inner).buried);
    EXPECT_EQ(baked.size(), 1u);
}

TEST_F(Grid, ColumnHeightsCountRestingLayersFromTheFloor) {
    auto fill = [&](int x, int z, std::vector<int> layers) {
        for (int y : layers) world.Cell(x, y, z).restingBoxes.push_back(0);
    };
    fill(0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    fill(1, 0, {0, 2, 3});
    fill(2, 0, {1, 2});
    fill(3, 0, {0, 1});
    UpdateColumnHeights(world);
    EXPECT_EQ(world.columnHeight[0][0], 9);
    EXPECT_EQ(world.columnHeight[1][0], 0);
    EXPECT_EQ(world.columnHeight[2][0], 0);
    EXPECT_EQ(world.columnHeight[3][0], 1);
    EXPECT_EQ(world.columnHeight[9][9], 0);
}
}  // namespace
