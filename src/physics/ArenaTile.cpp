// Arena tile normals and the flight of the tiles after the arena is blown apart.
#include "physics/ArenaTile.h"
#include "common/Random.h"
#include "physics/PhysicsConfig.h"
#include "physics/Body.h"

Vec3 ArenaTile::Normal() const {
    switch (side) {
    case WallLowX: return {1, 0, 0};
    case WallHighX: return {-1, 0, 0};
    case WallLowZ: return {0, 0, 1};
    case WallHighZ: return {0, 0, -1};
    case Floor: return {0, 1, 0};
    default: return {};
    }
}

void SpinTile(ArenaTile& tile) {
    float draws[6];
    // All six are drawn in a fixed order before use. Drawn inside the constructor calls, their
    // order would be up to the compiler, and the same seed could give another tumble.
    for (float& d : draws) d = static_cast<float>(RandomInt()) / 32767.0f;
    const float a = draws[0], b = draws[1], c = draws[2], d = draws[3], e = draws[4], f = draws[5];
    const float third = 0.33333334f;
    // Neither quaternion has unit length here; MoveTiles normalizes their product every frame.
    tile.spin = Quaternion(1.0f, (c - 0.5f) * third, (b - 0.5f) * third, (a - 0.5f) * third);
    tile.orientation = Quaternion(1.0f, f - 0.5f, e - 0.5f, d - 0.5f);
}

void MoveTiles(std::vector<ArenaTile>& tiles) {
    for (ArenaTile& tile : tiles) {
        tile.orientation = NormalizeQuaternion(Multiply(tile.orientation, tile.spin));
        tile.rotation = RotationMatrix(tile.orientation);
        // The transpose of a pure rotation is its inverse, which holds because the orientation was
        // just normalized.
        tile.inverseRotation = Transpose(tile.rotation);
        tile.tileVel.y += physicsConfig.GRAVITY;
        tile.tilePos += tile.tileVel * kVelocityScale;
    }
}
