// Binning, the cell pass with its pair loops and bury check, and the pile's height map.
#include "physics/Grid.h"
#include <algorithm>
#include <cmath>
#include "physics/PhysicsConfig.h"
#include "physics/World.h"

namespace {
// No pair of bodies touches with centres further apart than this (squared).
constexpr float kBoxReach = 9.0f;

// The (up to two) cells a centre coordinate touches on one axis; -1 means none.
struct AxisSpan {
    int lo, hi;
};

// Across the walls the span is the same on both sides: a body pressed up to a unit past a
// wall's face still meets the wall's tiles and is pushed back in; one further out meets
// nothing and falls away outside. (Truncating toward zero would put -x and -z bodies into
// the outer cells; leaving them out altogether let boxes pressed against those two walls
// drop through the floor.)
AxisSpan SpanOf(float v, bool horizontal) {
    if (horizontal && v < -30.0f) return {-1, v + 1.0f >= -30.0f ? 0 : -1};
    return {CellCoordinate(v - 1.0f), CellCoordinate(v + 1.0f)};
}

constexpr float kFloorTilesBottom = -36.0f;

// Past a wall, or through the floor tiles and under them.
bool OutsideArena(const Vec3& p, float edge) {
    return p.x < -edge || p.x > edge || p.z < -edge || p.z > edge || p.y < kFloorTilesBottom;
}

// A sleeper the pile above has pressed into the floor goes back up to the floor's edge.
// Freeing it, as one fallen out of the arena, took the bottom out from under the pile and
// the pile sank and spread.
void LiftOntoFloor(Body& body, float edge) {
    const float rise = -edge - body.pos.y;
    if (rise <= 0.0f) return;
    body.pos.y += rise;
    body.prevPos.y += rise;
}
void LiftOntoFloor(BoxBody& box, float edge) {
    LiftOntoFloor(static_cast<Body&>(box), edge);
    box.PlaceCorners();
}

// Calls visit(cell) for every distinct grid cell the body at p touches.
template <typename Visit>
void ForEachCellOf(World& world, const Vec3& p, Visit visit) {
    const AxisSpan xs = SpanOf(p.x, true), ys = SpanOf(p.y, false), zs = SpanOf(p.z, true);
    const int xCells[2] = {xs.lo, xs.hi}, yCells[2] = {ys.lo, ys.hi}, zCells[2] = {zs.lo, zs.hi};
    const int xCount = xs.lo == xs.hi ? 1 : 2, yCount = ys.lo == ys.hi ? 1 : 2,
              zCount = zs.lo == zs.hi ? 1 : 2;
    for (int i = 0; i < xCount; ++i) {
        const int x = xCells[i];
        if (x < 0 || x >= kGridSize) continue;
        for (int j = 0; j < yCount; ++j) {
            const int y = yCells[j];
            if (y < 0 || y >= kGridSize) continue;
            for (int k = 0; k < zCount; ++k) {
                const int z = zCells[k];
                if (z < 0 || z >= kGridSize) continue;
                visit(world.Cell(x, y, z));
            }
        }
    }
}

void InsertBox(World& world, BoxBody& box) {
    box.binnedAt = box.pos;
    ForEachCellOf(world, box.pos, [&](GridCell& cell) {
        cell.boxes.push_back(box.index);
        if (cell.cellBuried) box.PutToRest();
        if (box.asleep || box.buried)
            cell.restingBoxes.push_back(box.index);
        else
            cell.quiet = false;
    });
}

void InsertSphere(World& world, SphereBody& sphere) {
    sphere.binnedAt = sphere.pos;
    ForEachCellOf(world, sphere.pos, [&](GridCell& cell) {
        cell.spheres.push_back(sphere.index);
        if (cell.cellBuried)
            sphere.PutToRest();
        else if (!sphere.asleep)
            cell.quiet = false;
    });
}

// Enters every collidable body of a pool, freeing sleepers found outside the arena.
template <typename BodyType, typename Insert>
void BinPool(World& world, std::vector<BodyType>& pool, float edge, Insert insert) {
    for (BodyType& body : pool) {
        if (body.index == -1 || !body.collidable) continue;
        if (body.asleep && OutsideArena(body.pos, edge)) {
            if (body.kind == Body::Box)
                world.FreeBox(body.index);
            else
                world.FreeSphere(body.index);
            continue;
        }
        if (body.asleep && !body.buried) LiftOntoFloor(body, edge);
        insert(world, body);
    }
}

// Whether a pair listed together in the cell (x, y, z) already met in a cell the pass ran
// before it. Each pair is tested once, in the first cell it shares: tested again in every
// shared cell it took twice the work and handed its velocity over twice.
bool MetInEarlierCell(World& world, const Body& a, const Body& b, int x, int y, int z) {
    const Vec3 &pa = a.binnedAt, &pb = b.binnedAt;
    const AxisSpan ax = SpanOf(pa.x, true), ay = SpanOf(pa.y, false), az = SpanOf(pa.z, true);
    const AxisSpan bx = SpanOf(pb.x, true), by = SpanOf(pb.y, false), bz = SpanOf(pb.z, true);
    // Shared cells on an axis run from the larger low end to the smaller high end.
    const int x0 = std::max({ax.lo, bx.lo, 0}), y0 = std::max({ay.lo, by.lo, 0}), z0 = std::max({az.lo, bz.lo, 0});
    for (int cx = x0; cx <= x; ++cx)
        for (int cy = y0; cy <= std::min({ay.hi, by.hi, kGridSize - 1}); ++cy)
            for (int cz = z0; cz <= std::min({az.hi, bz.hi, kGridSize - 1}); ++cz) {
                if (cx == x && (cy > y || (cy == y && cz >= z))) return false;
                if (world.Cell(cx, cy, cz).pairsTested) return true;
            }
    return false;
}

float AbsSum(const Vec3& v) { return std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z); }

// One body pair of a cell: the narrow phase, then waking by the strength of the contact.
void TestPair(World& world, Body& a, Body& b, float wakePower, int x, int y, int z) {
    // Far pairs are by far the most common; rejecting them on positions alone spares a look
    // at the rest of both records. PairTest makes the same check first, so nothing changes.
    if (LengthSquared(a.pos - b.pos) > kBoxReach) return;
    if (a.asleep && b.asleep) return;
    if (MetInEarlierCell(world, a, b, x, y, z)) return;
    // The springs hold a flying skeleton together; its parts bouncing off each other would
    // only eat the speed of the blow or throw that sent it. A held one keeps its shape by
    // them, hanging from the hand.
    if (a.knocked && b.knocked && a.owner && a.owner == b.owner && !world.characters->IsHeld(a.owner)) return;
    if (!PairTest(world, a, b)) return;
    // Only the awake side's motion counts: a sleeper keeps the velocity it fell asleep with,
    // and letting that count made every slow neighbour wake it again.
    const float power = (a.asleep ? 0.0f : AbsSum(a.vel)) + (b.asleep ? 0.0f : AbsSum(b.vel));
    if (b.skeleton) a.quitCount = 0;
    if (a.skeleton) b.quitCount = 0;
    if (power > wakePower && power > physicsConfig.JOSTLE_POWER) {
        if (!a.buried && !b.skeleton) a.asleep = false;
        if (!b.buried && !a.skeleton) b.asleep = false;
    }
}

void PairLoops(World& world, GridCell& cell, int x, int y, int z) {
    const PhysicsConfig& config = physicsConfig;
    cell.pairsTested = true;
    const size_t boxCount = cell.boxes.size(), sphereCount = cell.spheres.size();
    for (size_t i = 0; i < boxCount; ++i) {
        BoxBody& box = world.boxPool[cell.boxes[i]];
        for (size_t j = i + 1; j < boxCount; ++j)
            TestPair(world, box, world.boxPool[cell.boxes[j]], config.MIN_POWER_BOX, x, y, z);
        for (size_t k = 0; k < sphereCount; ++k)
            TestPair(world, box, world.spherePool[cell.spheres[k]], config.MIN_POWER_SPHERE, x, y, z);
        for (int t : cell.tiles)
            if (TileBoxTest(world.tiles[t], box)) box.tileContacts.push_back(t);
    }
    for (size_t i = 0; i < sphereCount; ++i) {
        SphereBody& sphere = world.spherePool[cell.spheres[i]];
        for (size_t j = i + 1; j < sphereCount; ++j)
            TestPair(world, sphere, world.spherePool[cell.spheres[j]], config.MIN_POWER_SPHERE, x, y, z);
        for (int t : cell.tiles)
            if (TileSphereTest(world.tiles[t], sphere)) sphere.tileContacts.push_back(t);
    }
}

// A cell deep inside the pile (every neighbouring column more than two layers above it)
// freezes: its boxes leave the live bodies, and the outer ones are baked for drawing. A cell
// on the floor or against a wall is held on that side, so one layer less above it will do:
// those are the boxes the pile's weight jostles most, and they kept the pile awake.
void BuryCheck(World& world, GridCell& cell, int x, int y, int z, std::vector<int>& baked) {
    if (cell.cellBuried) return;
    const bool held = y == 0 || x == 0 || z == 0 || x == kGridSize - 1 || z == kGridSize - 1;
    const int cover = held ? 1 : 2;
    for (int nx = x - 1; nx <= x + 1; ++nx)
        for (int nz = z - 1; nz <= z + 1; ++nz) {
            if (nx < 0 || nx >= kGridSize || nz < 0 || nz >= kGridSize) continue;
            if (world.columnHeight[nx][nz] <= y + cover) return;
        }
    const float open = 30.0f - world.buryMargin;
    baked.clear();
    for (int index : cell.boxes) {
        BoxBody& box = world.boxPool[index];
        if (box.buried) continue;
        // A character part stays live, so it is not baked: it would leave a frozen copy.
        if (!box.skeleton && !(box.pos.x > -open && box.pos.x < open && box.pos.z > -open && box.pos.z < open))
            baked.push_back(index);
        box.PutToRest();
    }
    if (!baked.empty() && world.hooks.buryBoxes) world.hooks.buryBoxes(baked);
    cell.cellBuried = true;
}
}  // namespace

void BinBodies(World& world) {
    for (GridCell& cell : world.grid) {
        cell.boxes.clear();
        cell.spheres.clear();
        cell.restingBoxes.clear();
        cell.quiet = true;
        cell.pairsTested = false;
    }
    BinPool(world, world.boxPool, 30.5f, InsertBox);
    BinPool(world, world.spherePool, 30.7f, InsertSphere);
}

void CellPass(World& world) {
    for (int x = 0; x < kGridSize; ++x)
        for (int y = 0; y < kGridSize; ++y)
            for (int z = 0; z < kGridSize; ++z) {
                GridCell& cell = world.Cell(x, y, z);
                if (!cell.quiet && !cell.cellBuried) PairLoops(world, cell, x, y, z);
                BuryCheck(world, cell, x, y, z, world.buryScratch);
            }
}

void UpdateColumnHeights(World& world) {
    for (int x = 0; x < kGridSize; ++x)
        for (int z = 0; z < kGridSize; ++z) {
            int count = 0;
            while (count < kGridSize && !world.Cell(x, count, z).restingBoxes.empty()) ++count;
            world.columnHeight[x][z] = count > 0 ? count - 1 : 0;
        }
}
