#include "physics/WayOut.h"
#include "physics/World.h"

namespace {
// Past this distance from the middle a character is by a wall.
constexpr float ExitLine = 21.0f;
}  // namespace

float WallTopHeight(const World& world) { return static_cast<float>((10 - world.missingWallRows) * 6 - 32); }

bool OutOfTheBox(const World& world, const Vec3& p) {
    const bool byWall = p.x < -ExitLine || p.x > ExitLine || p.z < -ExitLine || p.z > ExitLine;
    return byWall && p.y > WallTopHeight(world);
}

Vec3 ExitSpot(int wall, int stretch) {
    // A player pressing into the wall is held at the field's edge.
    const float across = wall % 2 == 0 ? -kFieldEdge : kFieldEdge;
    const float along = 6.0f * static_cast<float>(stretch) - 27.0f;
    return wall < 2 ? Vec3(across, 0.0f, along) : Vec3(along, 0.0f, across);
}

bool WayOutAt(const World& world, int wall, int stretch) {
    const float top = WallTopHeight(world);
    const Vec3 middle = ExitSpot(wall, stretch);
    const Vec3 along = wall < 2 ? Vec3(0.0f, 0.0f, 1.5f) : Vec3(1.5f, 0.0f, 0.0f);
    // A person aims at the arrow, not at its exact middle: the whole middle half must hold.
    for (const Vec3& p : {middle - along, middle, middle + along})
        if (world.GroundHeightAt(p.x, p.z) <= top) return false;
    return true;
}
