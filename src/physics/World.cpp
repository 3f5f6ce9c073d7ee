// The world's pools, the arena, and the order of one physics frame.
#include "physics/World.h"
#include <algorithm>
#include <cassert>
#include "common/Random.h"
#include "physics/Grid.h"
#include "physics/PhysicsConfig.h"
#include "physics/Resolution.h"

namespace {
// Every new World points here until the game supplies its own hooks, which keeps the characters
// pointer from being null.
CharacterHooks noCharacters;

// These are starting capacities, not limits: the floor takes 100 tiles and each wall row adds 40,
// so full walls make 500 and the vector grows.
constexpr int kTileReserve = 150;
constexpr int kBoxContactReserve = 30;
constexpr int kSphereContactReserve = 10;
constexpr int kTileContactReserve = 5;

void ReserveContacts(Body& body) {
    body.boxContacts.reserve(kBoxContactReserve);
    body.sphereContacts.reserve(kSphereContactReserve);
    body.tileContacts.reserve(kTileContactReserve);
}

// The front of the free list becomes a copy of the template, in use.
template <typename BodyType>
int TakeFreeRecord(std::vector<BodyType>& pool, std::deque<int>& freeList, const BodyType& templateBody,
                   int& inUse) {
    // The list must not be empty, which both callers check first. Freed records join at the back,
    // so the longest-free one is reused first.
    const int index = freeList.front();
    freeList.pop_front();
    BodyType& body = pool[index];
    body = templateBody;
    // The copy above brings the template's own index along, so the record's number has to be
    // written after it.
    body.index = index;
    ReserveContacts(body);
    ++inUse;
    return index;
}

void ClearContacts(Body& body) {
    // Clearing a vector keeps its capacity, so refilling the lists each frame seldom allocates.
    body.boxContacts.clear();
    body.sphereContacts.clear();
    body.tileContacts.clear();
}

// The part of freeing both kinds share: back to a loose, awake, free record.
void ResetFreedBody(Body& body) {
    // An index of -1 is what marks a record as free; the pool loops skip it by that. Position and
    // velocity may stay stale because the next allocation overwrites the record.
    body.index = -1;
    body.buried = body.attached = body.followsJoint = body.knocked = body.attacking = false;
    body.asleep = false;
    body.collidable = true;
    body.links.clear();
    body.slot = -1;
    body.owner = nullptr;
    body.skeleton = nullptr;
    body.thrower = nullptr;
    body.quitCount = body.twitchCount = body.shakeCount = 0;
}
}  // namespace

World::World() : grid(kCellCount), characters(&noCharacters) {}

void World::Init() {
    boxesInUse = spheresInUse = 0;
    buryMargin = 15.0f;
    tiles.reserve(kTileReserve);
    // A negative setting would turn into a huge unsigned size, so it is raised to 0 and the pool
    // is simply empty.
    boxPool.assign(std::max(0, physicsConfig.TOTAL_BOXES), BoxBody());
    spherePool.assign(std::max(0, physicsConfig.TOTAL_SPHERES), SphereBody());
    freeBoxes.clear();
    freeSpheres.clear();
    for (int i = 0; i < static_cast<int>(boxPool.size()); ++i) freeBoxes.push_back(i);
    for (int i = 0; i < static_cast<int>(spherePool.size()); ++i) freeSpheres.push_back(i);
    std::fill(std::begin(boxesAssigned), std::end(boxesAssigned), 0);
    exploded = false;
}

void World::BuildArena() {
    // Only the arena and the grid are reset here; bodies in the pools stay as they are.
    tiles.clear();
    for (GridCell& cell : grid) {
        cell.boxes.clear();
        cell.tiles.clear();
        cell.spheres.clear();
        cell.restingBoxes.clear();
        cell.quiet = false;
        cell.cellBuried = false;
    }
    for (auto& column : columnHeight) std::fill(std::begin(column), std::end(column), 0);

    auto addTile = [&](int side, float x, float y, float z, int cellX, int cellY, int cellZ, int parity) {
        ArenaTile tile;
        tile.side = side;
        tile.homePos = tile.tilePos = Vec3(x, y, z);
        tile.parity = parity & 1;
        if (hooks.tileColors) hooks.tileColors(tile.parity, tile.colors);
        // The size before the push is the index the tile is about to get, so this line must come
        // before the push.
        Cell(cellX, cellY, cellZ).tiles.push_back(static_cast<int>(tiles.size()));
        tiles.push_back(tile);
    };
    // A wall has at most the grid's ten rows, and none when every row is left out.
    const int rows = std::clamp(kGridSize - missingWallRows, 0, kGridSize);
    // Cell centres run from -27 for 0 to 27 for 9, in steps of 6. The floor and walls sit one step
    // further out, at 33, but are listed in the edge cells.
    auto at = [](int i) { return 6.0f * i - 27.0f; };
    for (int i = 0; i < kGridSize; ++i)
        for (int j = 0; j < kGridSize; ++j) addTile(ArenaTile::Floor, at(i), -33, at(j), i, 0, j, i + j);
    // Rows are laid from the bottom up, so missing rows come off the top: with 3 missing, t runs
    // from 0 to 6.
    for (int t = 0; t < rows; ++t)
        for (int u = 0; u < kGridSize; ++u) addTile(ArenaTile::WallLowX, -33, at(t), at(u), 0, t, u, t + u);
    for (int t = 0; t < rows; ++t)
        for (int u = 0; u < kGridSize; ++u) addTile(ArenaTile::WallHighX, 33, at(t), at(u), 9, t, u, t + u);
    for (int i = 0; i < kGridSize; ++i)
        for (int t = 0; t < rows; ++t) addTile(ArenaTile::WallLowZ, at(i), at(t), -33, i, t, 0, i + t);
    for (int i = 0; i < kGridSize; ++i)
        for (int t = 0; t < rows; ++t) addTile(ArenaTile::WallHighZ, at(i), at(t), 33, i, t, 9, i + t);
}

void World::Step() {
    BinBodies(*this);
    for (BoxBody& box : boxPool) {
        if (box.index == -1 || box.buried) continue;
        // A sleeping body skips Integrate, so its displacement is zeroed here or the one from its
        // last moving frame would linger.
        if (box.asleep)
            box.disp = Vec3();
        else
            box.Integrate(*this);
        // Last frame's contacts go only after Integrate has run, and before CellPass tests the
        // pairs anew.
        ClearContacts(box);
    }
    for (SphereBody& sphere : spherePool) {
        if (sphere.index == -1) continue;
        if (sphere.asleep)
            sphere.disp = Vec3();
        else
            sphere.Integrate(*this);
        ClearContacts(sphere);
    }
    CellPass(*this);
    // The flags are read again after CellPass, so a box that was put to sleep or buried there is
    // not resolved.
    for (BoxBody& box : boxPool)
        if (box.index != -1 && !box.buried && !box.asleep) Resolve(box, *this);
    for (SphereBody& sphere : spherePool)
        if (sphere.index != -1 && !sphere.asleep) Resolve(sphere, *this);
    StepFuses();
    UpdateColumnHeights(*this);
}

void World::StepFuses() {
    for (SphereBody& sphere : spherePool) {
        // No free-record test is needed, since FreeSphere clears isBomb.
        if (!sphere.isBomb || sphere.fuse < 0) continue;
        if (sphere.fuse > 0) {
            if (sphere.fuseEffect && hooks.moveFuseSpark) {
                const Vec3 side = hooks.cameraSide ? hooks.cameraSide() : Vec3();
                hooks.moveFuseSpark(sphere.fuseEffect, sphere.pos + Vec3(0, 4, 0) - side * 0.6f);
            }
            --sphere.fuse;
        }
        // Not an else: a fuse at 1 moves its spark, drops to 0 and goes off in the same call.
        if (sphere.fuse == 0) {
            if (sphere.fuseEffect && hooks.finishFuseSpark) hooks.finishFuseSpark(sphere.fuseEffect);
            // Forgotten before the explosion hook runs, so if the hook frees the sphere,
            // FreeSphere does not finish the same spark twice.
            sphere.fuseEffect = nullptr;
            if (hooks.explodeBomb) hooks.explodeBomb(sphere.index);
        }
    }
}

int World::AllocateBox(BoxBody& templateBox) {
    // Tested before an entry is drawn, so a failed allocation leaves the palette counts untouched.
    if (freeBoxes.empty()) return -1;
    // Every palette entry full cannot happen with a pool of at most 25 × 300 boxes; refuse
    // rather than draw forever should the pool be configured larger.
    if (std::none_of(std::begin(boxesAssigned), std::end(boxesAssigned),
                     [](int n) { return n < kBoxesPerPaletteEntry; }))
        return -1;
    int palette;
    // Draws again until it hits an entry with room; the check above guarantees there is one, so
    // the loop can end.
    do {
        palette = RandomInt() % kPaletteEntries;
    } while (boxesAssigned[palette] >= kBoxesPerPaletteEntry);
    ++boxesAssigned[palette];
    // Written into the caller's template, so that the copy into the pool carries it.
    templateBox.paletteIndex = palette;

    return TakeFreeRecord(boxPool, freeBoxes, templateBox, boxesInUse);
}

int World::AllocateSphere(SphereBody& templateSphere) {
    if (hooks.sphereColors) hooks.sphereColors(templateSphere.phaseColors);
    if (freeSpheres.empty()) return -1;
    return TakeFreeRecord(spherePool, freeSpheres, templateSphere, spheresInUse);
}

void World::FreeBox(int index) {
    assert(index >= 0 && index < static_cast<int>(boxPool.size()));
    BoxBody& box = boxPool[index];
    // Freeing twice does nothing; otherwise the index would stand in the free list twice and two
    // bodies would share a record.
    if (box.index == -1) return;
    ResetFreedBody(box);
    // The count may already be 0, because picking new colours resets it while boxes are still out.
    if (box.paletteIndex >= 0 && boxesAssigned[box.paletteIndex] > 0) --boxesAssigned[box.paletteIndex];
    box.paletteIndex = -1;
    freeBoxes.push_back(index);
    --boxesInUse;
}

void World::FreeSphere(int index) {
    assert(index >= 0 && index < static_cast<int>(spherePool.size()));
    SphereBody& sphere = spherePool[index];
    if (sphere.index == -1) return;
    ResetFreedBody(sphere);
    sphere.isBomb = false;
    // A lit bomb that leaves the world takes its spark with it rather than leave it burning.
    if (sphere.fuseEffect && hooks.finishFuseSpark) hooks.finishFuseSpark(sphere.fuseEffect);
    sphere.fuseEffect = nullptr;
    freeSpheres.push_back(index);
    --spheresInUse;
}

void World::FreeAll() {
    for (BoxBody& box : boxPool)
        if (box.index != -1) FreeBox(box.index);
    for (SphereBody& sphere : spherePool)
        if (sphere.index != -1) FreeSphere(sphere.index);
}

void World::FreeAllButPlayer() {
    const Character* player = characters->Player();
    // Loose bodies have a null owner, which would equal a null player and be kept, so the player
    // is tested first: with no player, everything is freed.
    for (BoxBody& box : boxPool)
        if (box.index != -1 && (!player || box.owner != player)) FreeBox(box.index);
    for (SphereBody& sphere : spherePool)
        if (sphere.index != -1 && (!player || sphere.owner != player)) FreeSphere(sphere.index);
}
