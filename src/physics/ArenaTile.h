// The 6-unit cubes that make the arena's floor and walls. They stop bodies through their inner
// faces, and fly apart (without colliding) when the arena is blown up at the end of a run.
#pragma once
#include <vector>
#include "common/Matrix4.h"
#include "common/Quaternion.h"
#include "common/Vec3.h"

struct ArenaTile {
    enum Side { WallLowX = 0, WallHighX = 1, WallLowZ = 2, WallHighZ = 3, Floor = 4 };

    static constexpr Vec3 corners[8] = {{-3, 3, 3},  {3, 3, 3},  {-3, -3, 3},  {3, -3, 3},
                                        {-3, 3, -3}, {3, 3, -3}, {-3, -3, -3}, {3, -3, -3}};

    int side = Floor;
    Vec3 homePos;
    Vec3 tilePos;
    Vec3 tileVel;
    Quaternion orientation;
    Quaternion spin;
    Matrix4 rotation = Matrix4::Identity();
    Matrix4 inverseRotation = Matrix4::Identity();
    // Checkerboard square (0 or 1) and the colour of each colour scheme.
    int parity = 0;
    float colors[4][4] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};

    // Inner normal of the tile's side; zero for an unknown side.
    Vec3 Normal() const;
};

// A random tumble for a tile flying off after the explosion (six draws).
void SpinTile(ArenaTile& tile);
// One frame of the flying tiles: tumble, gravity, motion.
void MoveTiles(std::vector<ArenaTile>& tiles);
