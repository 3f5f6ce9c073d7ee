// Where the box can be left: over the wall top, from the band along the walls. The escape
// rule and the goal arrows both read the pile through GroundHeightAt, the height a character
// stands at, so an arrow shows only where walking into the wall does get the player out.
#pragma once
#include <cstdint>
#include "common/Vec3.h"

class World;

// How far from the middle a character may walk: the walls' inner faces are further out.
constexpr float kFieldEdge = 24.0f;

// The height the player must stand above to get over the walls that are left.
float WallTopHeight(const World& world);

// Whether a character standing at `p` is over the wall top inside the exit band.
bool OutOfTheBox(const World& world, const Vec3& p);

// The walls in the order the arrows are numbered (-x, +x, -z, +z) and the stretches of
// 6 units along each that carry an arrow (1 to 8, the stretch spanning 6k-30 to 6k-24).
constexpr int kWallCount = 4;
constexpr int kFirstExitStretch = 1, kLastExitStretch = 8;

// A stretch's bit in a set of marked stretches.
constexpr uint32_t ExitBit(int wall, int stretch) { return 1u << (wall * 8 + stretch - 1); }

// The middle of a stretch where the wall meets the field (y 0): where a player walking into
// the wall under the stretch's arrow ends up.
Vec3 ExitSpot(int wall, int stretch);

// Whether a player walking into `wall` anywhere near the middle of `stretch` climbs out:
// the ground where such a player ends up, pressed against the wall, stands above the wall top.
bool WayOutAt(const World& world, int wall, int stretch);
