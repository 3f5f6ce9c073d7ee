// Putting bodies into the world (spawns, drops, the title's box rain), blowing the arena
// apart, and reading the height of the pile.
#include <cmath>
#include "common/Random.h"
#include "physics/World.h"

namespace {
// A draw in [0, 1]; unlike RandomUnit an exact 1 stays 1.
float Draw() { return static_cast<float>(RandomInt()) / 32767.0f; }

// A random tumble as every freshly spawned box gets: orientation first, then spin.
void RandomTumble(BoxBody& box) {
    // Draw gives 0 to 1, so each orientation part lies within 0.5 of zero and each spin part
    // within a sixth.
    const float ox = Draw() - 0.5f, oy = Draw() - 0.5f, oz = Draw() - 0.5f;
    const float sx = (Draw() - 0.5f) / 3.0f, sy = (Draw() - 0.5f) / 3.0f, sz = (Draw() - 0.5f) / 3.0f;
    // The first component stays 1, so the quaternion cannot be all zero even when the three draws
    // cancel to 0.
    box.orientation = Quaternion(1.0f, ox, oy, oz);
    box.spin = Quaternion(1.0f, sx, sy, sz);
    box.spinning = true;
}

constexpr float kFallingSpeed = -2000.0f;
constexpr int kBombFuse = 75;
}  // namespace

int World::SpawnBox(float x, float y, float z) {
    BoxBody box;
    box.prevPos = box.pos = Vec3(x, y, z);
    RandomTumble(box);
    box.vel.y = kFallingSpeed;
    return AllocateBox(box);
}

int World::SpawnSphere(float x, float y, float z, bool isBomb) {
    SphereBody sphere;
    sphere.prevPos = sphere.pos = Vec3(x, y, z);
    sphere.vel.y = kFallingSpeed;
    sphere.isBomb = isBomb;
    if (isBomb) {
        // StepFuses takes one off per Step, so the bomb goes off during the 75th Step after it is
        // spawned.
        sphere.fuse = kBombFuse;
        if (hooks.createFuseSpark) {
            const Vec3 side = hooks.cameraSide ? hooks.cameraSide() : Vec3();
            sphere.fuseEffect = hooks.createFuseSpark(Vec3(x, y + 4.0f, z) - side * 0.6f);
        }
    }
    const int index = AllocateSphere(sphere);
    // No sphere for the bomb: its spark must not burn on by itself forever.
    if (index == -1 && sphere.fuseEffect && hooks.finishFuseSpark) hooks.finishFuseSpark(sphere.fuseEffect);
    return index;
}

int World::SpawnRandomBox() {
    // The draws spread x and z over -12 to 12 and y over -2 to 6; a draw of 0.75 for y gives 4.
    const float x = (Draw() - 0.5f) * 24.0f, y = (Draw() - 0.5f) * 8.0f + 2.0f, z = (Draw() - 0.5f) * 24.0f;
    const float turn = (Draw() - 0.5f) / 3.0f;
    BoxBody box;
    box.prevPos = box.pos = Vec3(x, y, z);
    box.orientation = Quaternion(1.0f, turn, 0.0f, 0.0f);
    box.spinning = true;
    box.vel.y = kFallingSpeed;
    return AllocateBox(box);
}

int World::SpawnRandomSphere() {
    const float x = (Draw() - 0.5f) * 20.0f, y = (Draw() - 0.5f) * 8.0f + 2.0f, z = (Draw() - 0.5f) * 20.0f;
    return SpawnSphere(x, y, z, false);
}

void World::SpawnMenuPile() {
    for (int i = 0; i < 19; ++i) SpawnRandomBox();
    for (int i = 0; i < 5; ++i) SpawnRandomSphere();
}

int World::DropRandomBox() {
    // Drops cover -25 to 25 both ways and start at 40, above the centre of the highest wall row at
    // 27.
    const float x = (Draw() - 0.5f) * 50.0f, z = (Draw() - 0.5f) * 50.0f;
    return SpawnBox(x, 40.0f, z);
}

int World::DropRandomSphere() {
    const float x = (Draw() - 0.5f) * 50.0f, z = (Draw() - 0.5f) * 50.0f;
    return SpawnSphere(x, 40.0f, z, false);
}

void World::BoxRain(int& countdown) {
    // The count is taken before the drop. With 40 boxes in use, a box and a sphere fall, the
    // countdown becomes 41 and the next 41 calls only count down.
    const int inUse = boxesInUse;
    if (inUse > 250) return;
    if (countdown > 0) {
        --countdown;
        return;
    }
    DropRandomBox();
    if (inUse % 20 == 0) DropRandomSphere();
    countdown = boxesInUse;
}

void World::Explode() {
    if (exploded) return;
    const Vec3 centre = characters->PlayerPosition();
    for (BoxBody& box : boxPool) {
        if (box.index == -1) continue;
        box.collidable = false;
        // Speed grows with distance: a box 2 units from the player leaves at 150, one 10 units
        // away at 750.
        box.vel = (box.pos - centre) * 75.0f;
        RandomTumble(box);
        // Step neither integrates nor resolves sleeping or buried boxes, so without this the pile
        // would ignore its new velocity.
        box.asleep = box.buried = false;
    }
    for (SphereBody& sphere : spherePool) {
        if (sphere.index == -1) continue;
        sphere.collidable = false;
        sphere.asleep = sphere.buried = false;
        sphere.vel = (sphere.pos - centre) * 75.0f;
    }
    for (ArenaTile& tile : tiles) {
        // Each tile draws its own factor between 25 and 75, so neighbouring tiles drift apart.
        const float f = 25.0f + 50.0f * Draw();
        tile.tileVel = (tile.tilePos - centre) * f;
        SpinTile(tile);
    }
    if (hooks.playSound) hooks.playSound(12);
    exploded = true;
    if (hooks.startFlash) hooks.startFlash();
    // The buried boxes are live again, so their baked copies have to go or they would be left
    // behind.
    if (hooks.clearBuriedBoxes) hooks.clearBuriedBoxes();
}

float World::GroundHeightAt(float x, float z) const {
    const int cx = CellCoordinate(x), cz = CellCoordinate(z);
    if (cx < 0 || cx >= kGridSize || cz < 0 || cz >= kGridSize) return 0.0f;
    // Counts layers from the floor up and stops at the first with fewer than two resting boxes, so
    // whatever lies above a gap is ignored.
    int count = 0;
    while (count < kGridSize && Cell(cx, count, cz).restingBoxes.size() >= 2) ++count;
    const int top = count - 1;
    if (top < 0) return -30.0f;
    float h = -30.0f;
    // Only the top counted layer and the one below it are read: with three full layers, those are
    // 2 and 1.
    for (int y = top; y >= top - 1 && y >= 0; --y)
        for (int index : Cell(cx, y, cz).restingBoxes) {
            const Vec3& p = boxPool[index].pos;
            const float g = p.y + 1.0f;
            // Boxes whose top is below the height so far are skipped, so the blend can only raise
            // it.
            if (h > g) continue;
            const float d2 = (x - p.x) * (x - p.x) + (z - p.z) * (z - p.z);
            // The weight falls from 1 at the box's centre to 0 at 5 units. At 3 units it is 0.64,
            // so a top at -20 lifts -30 to -23.6.
            const float w = d2 < 25.0f ? 1.0f - 0.04f * d2 : 0.0f;
            h = h * (1.0f - w) + g * w;
        }
    return h;
}
