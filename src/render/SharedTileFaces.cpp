/*
 * Finds which cube faces of a tile are hidden by a neighbour, using a grid of occupied places.
 * Build fills the grid from the drawn tiles that stand exactly at home, and Of looks up the six
 * neighbours of one tile in it. Build has to run again whenever tiles move or their drawing
 * changes, or Of answers from the old grid.
 */
#include "render/SharedTileFaces.h"
#include <cmath>
#include "physics/ArenaTile.h"
#include "render/Shapes.h"

namespace {
// The place index of a coordinate, or -1 off the places.
int PlaceOf(float v) {
    // -33 gives place 0 and 33 gives 11, while -30 gives 0.5 and so -1. Nothing caps the result
    // above, so 39 gives 12 and callers check against kPlaces.
    const float step = (v + 33.0f) / 6.0f;
    const int place = static_cast<int>(std::lround(step));
    return std::fabs(step - static_cast<float>(place)) < 1e-3f ? place : -1;
}

// The comparison is exact, so the slightest shift or turn makes a tile count as away.
bool InPlace(const ArenaTile& tile) {
    return tile.tilePos.x == tile.homePos.x && tile.tilePos.y == tile.homePos.y && tile.tilePos.z == tile.homePos.z &&
           tile.inverseRotation == Matrix4::Identity();
}
}  // namespace

void SharedTileFaces::Build(const std::vector<ArenaTile>& tiles,
                            const std::function<bool(const ArenaTile&)>& drawn) {
    standing.fill(false);
    for (const ArenaTile& tile : tiles) {
        const int x = PlaceOf(tile.homePos.x), y = PlaceOf(tile.homePos.y), z = PlaceOf(tile.homePos.z);
        if (drawn(tile) && InPlace(tile) && x >= 0 && y >= 0 && z >= 0 && x < kPlaces && y < kPlaces && z < kPlaces)
            standing[(x * kPlaces + y) * kPlaces + z] = true;
    }
}

uint8_t SharedTileFaces::Of(const ArenaTile& tile) const {
    if (!InPlace(tile)) return 0;
    const int x = PlaceOf(tile.homePos.x), y = PlaceOf(tile.homePos.y), z = PlaceOf(tile.homePos.z);
    if (x < 0 || y < 0 || z < 0) return 0;
    uint8_t shared = 0;
    for (int face = 0; face < 6; ++face) {
        const Vec3 step = CubeFaceNormal(face);
        const int nx = x + static_cast<int>(step.x), ny = y + static_cast<int>(step.y), nz = z + static_cast<int>(step.z);
        if (nx < 0 || ny < 0 || nz < 0 || nx >= kPlaces || ny >= kPlaces || nz >= kPlaces) continue;
        // The bit is the face's index: a standing neighbour on the +x side, face 3, sets 8.
        if (standing[(nx * kPlaces + ny) * kPlaces + nz]) shared |= 1 << face;
    }
    return shared;
}
