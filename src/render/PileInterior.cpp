/*
 * Sorts loose boxes into grid cells by their centres, then answers from those counts whether a
 * point is enclosed. Count must run again after boxes move, as WalledIn reads the stored counts.
 */
#include "render/PileInterior.h"
#include "physics/World.h"

namespace {
bool InGrid(int x, int y, int z) { return x >= 0 && x < kGridSize && y >= 0 && y < kGridSize && z >= 0 && z < kGridSize; }
}  // namespace

void PileInterior::Count(const World& world) {
    counts.fill(0);
    for (const BoxBody& box : world.boxPool) {
        if (box.index == -1 || box.owner) continue;
        const int x = CellCoordinate(box.pos.x), y = CellCoordinate(box.pos.y), z = CellCoordinate(box.pos.z);
        if (InGrid(x, y, z)) ++counts[CellNumber(x, y, z)];
    }
}

int PileInterior::PackedAt(int x, int y, int z) const {
    // Outside the grid counts as not packed, so a box in the top row is never walled in.
    return InGrid(x, y, z) && counts[CellNumber(x, y, z)] >= kPacked;
}

bool PileInterior::WalledIn(const Vec3& p) const {
    const int x = CellCoordinate(p.x), y = CellCoordinate(p.y), z = CellCoordinate(p.z);
    // Leaves x and z with a neighbour on both sides.
    if (x <= 0 || x >= kGridSize - 1 || z <= 0 || z >= kGridSize - 1) return false;
    // Below the floor row there is the floor itself.
    const bool below = y == 0 || PackedAt(x, y - 1, z);
    return PackedAt(x, y, z) && below && PackedAt(x, y + 1, z) && PackedAt(x - 1, y, z) && PackedAt(x + 1, y, z) &&
           PackedAt(x, y, z - 1) && PackedAt(x, y, z + 1);
}
