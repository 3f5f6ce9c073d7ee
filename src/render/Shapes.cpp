// Builds the cube face by face and fixes each triangle's winding from its outward normal.
#include "render/Shapes.h"
#include "common/Vec3.h"

namespace {
struct Face {
    Vec3 normal;
    int axisA, axisB;  // coordinates giving texture u and v
};

// Face order and texture axes: (x, y) on the z faces, (y, z) on the x faces, (x, z) on the y faces.
constexpr Face kFaces[6] = {{{0, 0, -1}, 0, 1}, {{0, 0, 1}, 0, 1}, {{-1, 0, 0}, 1, 2},
                            {{1, 0, 0}, 1, 2},  {{0, 1, 0}, 0, 2}, {{0, -1, 0}, 0, 2}};

float& Coordinate(Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

WorldVertex VertexAt(const Face& face, float a, float b, float halfSize) {
    Vec3 unit = face.normal;
    Coordinate(unit, face.axisA) = a;
    Coordinate(unit, face.axisB) = b;
    return {unit.x * halfSize, unit.y * halfSize, unit.z * halfSize, face.normal.x, face.normal.y, face.normal.z,
            (a + 1.0f) * 0.5f, (b + 1.0f) * 0.5f};
}

Vec3 PositionOf(const WorldVertex& v) { return {v.x, v.y, v.z}; }

// In left-handed space a triangle looks clockwise from the side its edge cross product points to.
void WindClockwiseFromOutside(WorldVertex* triangle, const Vec3& normal) {
    Vec3 edge1 = PositionOf(triangle[1]) - PositionOf(triangle[0]);
    Vec3 edge2 = PositionOf(triangle[2]) - PositionOf(triangle[0]);
    if (Dot(Cross(edge1, edge2), normal) < 0.0f) std::swap(triangle[1], triangle[2]);
}
}  // namespace

std::array<WorldVertex, 36> MakeCube(float halfSize) {
    std::array<WorldVertex, 36> cube{};
    int n = 0;
    for (const Face& face : kFaces) {
        WorldVertex corners[4] = {VertexAt(face, -1, -1, halfSize), VertexAt(face, -1, 1, halfSize),
                                  VertexAt(face, 1, -1, halfSize), VertexAt(face, 1, 1, halfSize)};
        const int order[6] = {0, 1, 2, 2, 1, 3};
        for (int i = 0; i < 6; ++i) cube[n + i] = corners[order[i]];
        WindClockwiseFromOutside(&cube[n], face.normal);
        WindClockwiseFromOutside(&cube[n + 3], face.normal);
        n += 6;
    }
    return cube;
}

Vec3 CubeFaceNormal(int face) { return kFaces[face].normal; }

std::array<WorldVertex, 4> MakeQuad(float s) {
    return {{{-s, -s, 0, 0, 0, 0, 0, 0}, {-s, s, 0, 0, 0, 0, 0, 1}, {s, -s, 0, 0, 0, 0, 1, 0}, {s, s, 0, 0, 0, 0, 1, 1}}};
}
