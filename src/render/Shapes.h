// The shared shapes every body and tile is drawn with: cubes of half size 1 and 3, and the
// camera-facing quads of half size 1.5 and 1. Faces wind clockwise seen from outside.
#pragma once
#include <array>
#include "platform/GraphicsDevice.h"

// Faces -z, +z, -x, +x, +y, -y, two triangles each, outward normals, texture (u, v) from
// the face's two in-plane coordinates mapped from -1..1 to 0..1.
std::array<WorldVertex, 36> MakeCube(float halfSize);
// A two-triangle strip in the z = 0 plane with zero normals.
std::array<WorldVertex, 4> MakeQuad(float halfSize);
