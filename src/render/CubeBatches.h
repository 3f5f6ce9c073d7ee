// Cubes drawn with one call per colour: each frame the loose boxes and the arena's tiles are
// turned into world-space vertices here, gathered by the colour they are drawn in, instead
// of one transform, one material and one draw call per cube. A software rasteriser pays for
// every call; a pile late in a stage has thousands of boxes in a few dozen colours.
#pragma once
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
    // Empties every batch, keeping the storage for the next frame.
    void Clear();
    // A box where it stands and as it is turned, in the batch of its colour. Only the faces
    // turned towards `eye` are added: the device culls the others anyway, but a software
    // one would first light, clip and set up every one of them.
    void AddBox(const BoxBody& box, const Rgba& colour, const Vec3& eye);
    // The same with the box's world corners (in BoxBody::localCorners order) already worked out.
    void AddBox(const BoxBody& box, const Vec3 (&corners)[8], const Rgba& colour, const Vec3& eye);
    // A cube of the given half size under a world transform, its faces turned towards `eye`
    // but those in `leftOut` (a bit per face in MakeCube's order).
    void AddCube(const Matrix4& world, float halfSize, const Rgba& colour, const Vec3& eye, uint8_t leftOut);
    // Gives the colour its place in the drawing order without a cube: where faces of two
    // colours lie in one plane, the later batch shows, so leaving out a hidden cube must not
    // change that order.
    void KeepPlace(const Rgba& colour);
    // Draws the batches in the order their first cube was added (nearest first when the
    // cubes came nearest first), each after setColour(its colour). The world transform
    // must be the identity and the cube's texture bound.
    void Draw(GraphicsDevice& device, const std::function<void(const Rgba&)>& setColour) const;

private:
    struct Batch {
        Rgba colour;
        std::vector<WorldVertex> vertices;
    };
    std::vector<WorldVertex>& VerticesOf(const Rgba& colour);

    std::vector<Batch> batches;
    size_t used = 0;
    size_t lastUsed = 0;
};
