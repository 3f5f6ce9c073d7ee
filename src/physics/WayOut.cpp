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

bool WayOutAt(const World& world, int wall, int stretch) {
    const float top = WallTopHeight(world);
    // A player pressing into the wall is held at the field's edge.
    const float across = wall % 2 == 0 ? -kFieldEdge : kFieldEdge;
    const float middle = 6.0f * static_cast<float>(stretch) - 27.0f;
    // A person aims at the arrow, not at its exact middle: the whole middle half must hold.
    for (const float along : {middle - 1.5f, middle, middle + 1.5f}) {
        const float x = wall < 2 ? across : along, z = wall < 2 ? along : across;
        if (world.GroundHeightAt(x, z) <= top) return false;
    }
    return true;
}
