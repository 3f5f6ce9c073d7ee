// The faces two arena tiles share where they stand side by side in a wall or the floor. They
// lie inside the wall, so no eye sees them; yet half of them face any eye, and a software
// rasteriser would light, set up and rasterise them before the depth test threw them away.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

struct ArenaTile;

class SharedTileFaces {
public:
    // Takes in which of `tiles` stand in their places and are drawn.
    void Build(const std::vector<ArenaTile>& tiles, const std::function<bool(const ArenaTile&)>& drawn);
    // The faces of `tile` another such tile covers, one bit per face in the cube's face order
    // (CubeFaceNormal); none for a tile away from its place.
    uint8_t Of(const ArenaTile& tile) const;

private:
    // Tile places run from -33 to 33 in steps of 6 on each axis.
    static constexpr int kPlaces = 12;
    std::array<bool, kPlaces * kPlaces * kPlaces> standing{};
};
