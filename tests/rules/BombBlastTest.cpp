// A bomb's blast in a real physics world: the cells it reaches, the player's ten-unit
// reach, enemies scored by a bomb the player set off, and the mad-bomber bonus.
#include <gtest/gtest.h>
#include "FakeStageWorld.h"
#include "physics/PhysicsFixture.h"
#include "rules/BombBlast.h"

namespace {
// Any distinct addresses serve as fighters: the blast only compares and forwards them.
Character* Fighter(int n) {
    static int fighters[16];
    return reinterpret_cast<Character*>(&fighters[n]);
}

// Centre of grid cell c on one axis.
float CellCentre(int c) { return -30.0f + 6.0f * c + 3.0f; }

class Blast : public PhysicsTest {
protected:
    FakeStageWorld stage;
    PlayerStats stats;
    int hitTimer = 0;
    int bomb = -1;

    void SetUp() override {
        PhysicsTest::SetUp();
        physicsConfig.TOTAL_BOXES = 128;
        BuildWorld();
        stage.player = Fighter(0);
    }
    void PlaceBomb(const Vec3& at, bool setOffByPlayer) {
        bomb = PlaceSphere(at);
        Sphere(bomb).isBomb = true;
        Sphere(bomb).playerLaunched = setOffByPlayer;
    }
    int PlaceOwned(const Vec3& at, Character* owner) {
        const int box = PlaceBox(at);
        Box(box).owner = owner;
        return box;
    }
    void Explode() {
        BinBodies(world);
        ExplodeBomb(world, stage, stats, hitTimer, bomb);
    }
};
}  // namespace

TEST_F(Blast, ReachesTwentyThreeCellsAroundAndAboveTheBomb) {
    // The bomb in cell (5, 1, 5); a loose box in every cell of a 5 x 4 x 5 block around it.
    PlaceBomb({CellCentre(5) + 1.0f, CellCentre(1), CellCentre(5) + 1.0f}, false);
    struct Placed {
        int dx, dy, dz, box;
    };
    std::vector<Placed> boxes;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -1; dy <= 2; ++dy)
            for (int dz = -2; dz <= 2; ++dz)
                boxes.push_back({dx, dy, dz, PlaceBox({CellCentre(5 + dx), CellCentre(1 + dy), CellCentre(5 + dz)})});
    Explode();

    int reached = 0;
    for (const Placed& p : boxes) {
        const bool ring = (std::abs(p.dx) <= 1 && std::abs(p.dz) <= 1 && (p.dy == 0 || p.dy == 1)) ||
                          (p.dy == 1 && std::abs(p.dx) + std::abs(p.dz) == 2 && (p.dx == 0 || p.dz == 0)) ||
                          (p.dy == 2 && p.dx == 0 && p.dz == 0);
        const Vec3 v = Box(p.box).vel;
        EXPECT_EQ(!v.IsZero(), ring) << p.dx << "," << p.dy << "," << p.dz;
        if (!ring) continue;
        ++reached;
        // Always upward, and away from the bomb.
        EXPECT_GT(v.y, 0.0f);
        const Vec3 away = Box(p.box).pos - Sphere(bomb).pos;
        EXPECT_GE(v.x * away.x, 0.0f);
        EXPECT_GE(v.z * away.z, 0.0f);
    }
    EXPECT_EQ(reached, 23);
    EXPECT_EQ(stage.effects, std::vector<int>{13});
    ASSERT_EQ(stage.blasts.size(), 1u);
    EXPECT_FALSE(Sphere(bomb).isBomb);
    EXPECT_FLOAT_EQ(Sphere(bomb).pos.y, CellCentre(1) + 0.5f);
}

TEST_F(Blast, EachBodyIsPushedOnceFlatterTheFurtherItIs) {
    PlaceBomb({3.0f, -21.0f, 3.0f}, false);
    const int near = PlaceBox({5.0f, -21.0f, 3.0f});  // listed in two cells: x 5 and 6
    const int far = PlaceBox({10.0f, -15.0f, 3.0f});
    Explode();
    const Vec3 a = Box(near).vel, b = Box(far).vel;
    EXPECT_FLOAT_EQ(a.y, 1000.0f * 30.0f / std::sqrt(4.0f + 900.0f));
    EXPECT_GT(a.y / a.x, b.y / b.x);
}

TEST_F(Blast, ThePlayerIsHitWithinTenUnitsAndUntouchedBeyond) {
    const struct {
        float distance;
        bool hit;
    } cases[] = {{9.0f, true}, {11.0f, false}};
    for (const auto& c : cases) {
        SetUp();
        stage = FakeStageWorld();
        stage.player = Fighter(0);
        PlaceBomb({3.0f, -21.0f, 3.0f}, false);
        const int part = PlaceOwned({3.0f + c.distance, -15.0f, 3.0f}, Fighter(0));
        Explode();
        EXPECT_EQ(stage.playerHits, c.hit ? 1 : 0) << c.distance;
        EXPECT_EQ(stage.knocks.size(), c.hit ? 1u : 0u) << c.distance;
        EXPECT_TRUE(Box(part).vel.IsZero()) << c.distance;  // a player's part is moved only by the knock
    }
}

TEST_F(Blast, ThePlayerIsHitOnceHoweverManyOfItsPartsAreCaught) {
    stage.playerHealth = 1;
    PlaceBomb({3.0f, -21.0f, 3.0f}, false);
    for (int i = 0; i < 4; ++i) PlaceOwned({-3.0f + 3.0f * i, -21.0f, 3.0f}, Fighter(0));
    Explode();
    EXPECT_EQ(stage.playerHits, 1);
    EXPECT_EQ(hitTimer, 5);  // that hit took the last health point
    ASSERT_EQ(stage.knocks.size(), 4u);  // the first part's knock, then one per further part
    for (const auto& knock : stage.knocks) EXPECT_EQ(knock.frames, 40);
}

TEST_F(Blast, OutsideThePlayScreenThePlayerIsNeitherHurtNorKnocked) {
    stage.inGame = false;
    PlaceBomb({3.0f, -21.0f, 3.0f}, false);
    PlaceOwned({5.0f, -21.0f, 3.0f}, Fighter(0));
    Explode();
    EXPECT_EQ(stage.playerHealth, 7);
    EXPECT_TRUE(stage.knocks.empty());
    EXPECT_EQ(hitTimer, 0);
}

TEST_F(Blast, ABombThePlayerSetOffScoresTheEnemiesItTakes) {
    const struct {
        bool killer;
        int enemies;
        bool playerCaught;
        int defeats;
        bool madBomber;
    } cases[] = {
        {true, 3, false, 3, true},
        {true, 2, false, 2, false},
        {false, 4, false, 0, false},
        {true, 4, true, 4, false},  // catching the player forfeits the bonus
    };
    for (const auto& c : cases) {
        SetUp();
        stage = FakeStageWorld();
        stage.player = Fighter(0);
        stats = PlayerStats();
        PlaceBomb({3.0f, -21.0f, 3.0f}, c.killer);
        for (int i = 0; i < c.enemies; ++i) {
            // Two parts each: the second finds its owner already down.
            PlaceOwned({-3.0f + 3.0f * i, -21.0f, 0.0f}, Fighter(1 + i));
            PlaceOwned({-3.0f + 3.0f * i, -21.0f, 6.0f}, Fighter(1 + i));
        }
        if (c.playerCaught) PlaceOwned({3.0f, -15.0f, 3.0f}, Fighter(0));
        Explode();
        EXPECT_EQ(static_cast<int>(stage.defeated.size()), c.defeats);
        EXPECT_EQ(static_cast<int>(stage.knocks.size()), 2 * c.enemies + (c.playerCaught ? 1 : 0));
        for (int i = 1; i <= c.enemies; ++i) EXPECT_TRUE(stage.down.count(Fighter(i)));
        EXPECT_EQ(stats.bonusQueue.size(), c.madBomber ? 1u : 0u);
        if (c.madBomber) { EXPECT_EQ(stats.bonusQueue.front().kind, MadBomberBonus); }
        EXPECT_FALSE(Sphere(bomb).playerLaunched);
    }
}

TEST_F(Blast, AnEnemyAlreadyDownIsKnockedAgainButNotScored) {
    stage.down.insert(Fighter(3));
    PlaceBomb({3.0f, -21.0f, 3.0f}, true);
    PlaceOwned({5.0f, -21.0f, 3.0f}, Fighter(3));
    Explode();
    EXPECT_TRUE(stage.defeated.empty());
    ASSERT_EQ(stage.knocks.size(), 1u);
    EXPECT_GT(stage.knocks[0].velocity.y, 0.0f);
}
