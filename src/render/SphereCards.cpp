// Filling the batch of sphere cards and drawing it.
#include "render/SphereCards.h"
#include "render/ColouredTriangles.h"
#include "render/SchemeBlend.h"

void SphereCards::Add(const Vec3& centre, float radius, const Rgba& colour) {
    const uint32_t argb = ArgbOf(colour);
    // Two triangles over the corners (-r,-r) (-r,r) (r,r) (r,-r), in the texture coordinates.
    const float corners[6][2] = {{-1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}};
    for (const auto& [x, y] : corners)
        vertices.push_back(ColouredWorldVertex{centre.x, centre.y, centre.z, 0, 0, -1, argb, x * radius, y * radius});
}

void SphereCards::Draw(GraphicsDevice& device) const { DrawColouredTriangles(device, vertices); }
