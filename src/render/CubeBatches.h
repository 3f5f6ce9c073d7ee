// Cubes drawn with one call: each frame the loose boxes and the arena's tiles are turned
// into world-space vertices here, each carrying its cube's colour, instead of one transform,
// one material and one draw call per cube. A software rasteriser pays for every call, and
// one call keeps the cubes in the order they came: nearest first, a hidden face then fails
// the depth test before it is textured.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>
#include "common/Matrix4.h"
#include "platform/GraphicsDevice.h"
#include "render/ColorScheme.h"

struct BoxBody;

// A box's world corners, in BoxBody::localCorners order, where it is drawn.
void BoxCorners(const BoxBody& box, Vec3 (&corners)[8]);

class CubeBatches {
public:
    // Empties the batch, keeping the storage for the next frame.
    void Clear();
    // A box where it stands and as it is turned. Only the faces turned towards `eye` are
    // added: the device culls the others anyway, but a software one would first light,
    // clip and set up every one of them.
    void AddBox(const BoxBody& box, const Rgba& colour, const Vec3& eye);
    // The same with the box's world corners (in BoxBody::localCorners order) already worked
    // out, leaving out the faces in `leftOut` (a bit per face in MakeCube's order).
    void AddBox(const BoxBody& box, const Vec3 (&corners)[8], const Rgba& colour, const Vec3& eye, uint8_t leftOut);
    // The four corners (in BoxBody::localCorners order) of each face, in MakeCube's order.
    static const std::array<std::array<int, 4>, 6>& FaceCorners();
    // A cube of the given half size under a world transform, its faces turned towards `eye`
    // but those in `leftOut` (a bit per face in MakeCube's order).
    void AddCube(const Matrix4& world, float halfSize, const Rgba& colour, const Vec3& eye, uint8_t leftOut);
    // Draws the cubes in the order they were added. The world transform must be the
    // identity and the cube's texture bound; the colours stand in for the material's.
    void Draw(GraphicsDevice& device) const;

private:
    std::vector<ColouredWorldVertex> vertices;
};
