// Filling the batch of camera-facing squares and drawing it.
#include "render/FacingQuads.h"
#include "render/ColouredTriangles.h"

void FacingQuads::Add(const Vec3& centre, float halfSize, const Matrix4& turnToEye, uint32_t argb) {
    // The corners as a strip of two triangles would take them, wound the same way:
    // (-,-) (-,+) (+,-), then (+,-) (-,+) (+,+).
    const float corners[6][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    const Matrix4 place = turnToEye * TranslationMatrix(centre.x, centre.y, centre.z);
    for (const auto& [x, y] : corners) {
        const Vec3 p = TransformPoint(Vec3(x * halfSize, y * halfSize, 0.0f), place);
        vertices.push_back(ColouredWorldVertex{p.x, p.y, p.z, 0, 0, 0, argb, (x + 1) * 0.5f, (y + 1) * 0.5f});
    }
}

void FacingQuads::Draw(GraphicsDevice& device) const { DrawColouredTriangles(device, vertices); }
