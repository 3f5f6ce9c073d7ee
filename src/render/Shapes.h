// The shapes bodies and tiles are drawn with: the cube of half size 1 (scaled for tiles) and
// the camera-facing quads. Faces wind clockwise seen from outside.
#pragma once
#include <array>
#include "common/Vec3.h"
#include "platform/GraphicsDevice.h"

// Faces -z, +z, -x, +x, +y, -y, two triangles each, outward normals, texture (u, v) from
// the face's two in-plane coordinates mapped from -1..1 to 0..1.
std::array<WorldVertex, 36> MakeCube(float halfSize);
// The outward normal of face `face` (0 to 5) in that order.
Vec3 CubeFaceNormal(int face);
// A two-triangle strip in the z = 0 plane with zero normals.
std::array<WorldVertex, 4> MakeQuad(float halfSize);
