// The blast reaches the bomb's own cell layer, the layer above it with four cells further
// out, and one cell higher still: a squat dome. Pushes always point upward, flatter for
// bodies further away.
#include "rules/BombBlast.h"
#include <cmath>
#include <vector>
#include "physics/World.h"

namespace {
const int kBlastCells[23][3] = {
    {-1, 0, -1}, {-1, 0, 0}, {-1, 0, 1}, {0, 0, -1}, {0, 0, 0}, {0, 0, 1}, {1, 0, -1}, {1, 0, 0},
    {1, 0, 1},   {-1, 1, -1}, {-1, 1, 0}, {-1, 1, 1}, {0, 1, -1}, {0, 1, 0}, {0, 1, 1}, {1, 1, -1},
    {1, 1, 0},   {1, 1, 1},   {-2, 1, 0}, {0, 1, 2},  {0, 1, -2}, {2, 1, 0}, {0, 2, 0},
};
const float kPlayerReach = 10.0f;
const int kBlastKnockFrames = 40;
const int kBombSound = 13;

bool InGrid(int c) { return c >= 0 && c < kGridSize; }

struct Blast {
    World& world;
    StageWorld& stage;
    int& hitTimer;
    Vec3 centre;
    bool killerBomb;
    int defeats = 0;  // goes far negative once the player is caught
    // A body near a cell edge is listed in up to eight cells; it takes the blast once, or
    // its push would depend on how it lies against the grid.
    std::vector<bool> boxReached, sphereReached;

    void Reach(Body& body, std::vector<bool>& reached) {
        if (reached[body.index]) return;
        reached[body.index] = true;
        const float dx = body.pos.x - centre.x, dz = body.pos.z - centre.z;
        const float k = 1.0f / std::sqrt(dx * dx + dz * dz + 900.0f);
        const Vec3 push{dx * k, 30.0f * k, dz * k};
        Character* owner = body.owner;
        if (owner && stage.IsPlayer(owner) && dx * dx + dz * dz > kPlayerReach * kPlayerReach) return;
        if (!owner) {
            body.asleep = false;
            body.vel += push * 1000.0f;
        } else if (stage.IsDown(owner)) {
            stage.KnockDown(owner, kBlastKnockFrames, push * 8000.0f);
        } else if (stage.IsPlayer(owner)) {
            defeats = -100;
            if (stage.HitPlayer()) hitTimer = 5;
            if (stage.InGame()) stage.KnockDown(owner, kBlastKnockFrames, push * 8000.0f);
        } else {
            if (killerBomb) {
                stage.EnemyDefeated(owner);
                ++defeats;
            }
            stage.KnockDown(owner, kBlastKnockFrames, push * 8000.0f);
        }
    }
};
}  // namespace

void ExplodeBomb(World& world, StageWorld& stage, PlayerStats& stats, int& hitTimer, int sphereIndex) {
    if (sphereIndex < 0 || sphereIndex >= static_cast<int>(world.spherePool.size())) return;
    SphereBody& bomb = world.spherePool[sphereIndex];
    const Vec3 centre = bomb.pos;
    stage.PlayEffect(kBombSound);
    bomb.isBomb = false;
    bomb.pos.y += 0.5f;
    Blast blast{world, stage, hitTimer, centre, bomb.playerLaunched, 0,
                std::vector<bool>(world.boxPool.size()), std::vector<bool>(world.spherePool.size())};
    bomb.playerLaunched = false;
    stage.AddBlastEffects(centre);

    const int cx = CellCoordinate(centre.x), cy = CellCoordinate(centre.y), cz = CellCoordinate(centre.z);
    for (const auto& offset : kBlastCells) {
        const int x = cx + offset[0], y = cy + offset[1], z = cz + offset[2];
        if (!InGrid(x) || !InGrid(y) || !InGrid(z)) continue;
        const GridCell& cell = world.Cell(x, y, z);
        for (int index : cell.boxes) blast.Reach(world.boxPool[index], blast.boxReached);
        for (int index : cell.spheres) blast.Reach(world.spherePool[index], blast.sphereReached);
    }
    if (blast.defeats > 2) stats.QueueBonus(MadBomberBonus, 0);
}
