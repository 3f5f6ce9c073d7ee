// Filling the batch of coloured cube faces from boxes and tiles, and drawing it.
#include "render/CubeBatches.h"
#include <algorithm>
#include <array>
#include "physics/Body.h"
#include "render/ColouredTriangles.h"
#include "render/SchemeBlend.h"
#include "render/Shapes.h"

namespace {
// The unit cube's 36 vertices, each with the index of its corner in the box corner table
// and of its face axis, so a box's own rotated corners and axes give its world vertices.
struct CubeVertexSource {
    int corner;
    int axis;
    float sign;
};

// Matches each of the cube's vertices to a box corner by exact float comparison, which works only
// while MakeCube(1.0f) and BoxBody::localCorners hold identical coordinates; a vertex without a
// match would keep corner 0.
std::array<CubeVertexSource, 36> CubeSources() {
    const std::array<WorldVertex, 36> cube = MakeCube(1.0f);
    std::array<CubeVertexSource, 36> sources{};
    for (size_t i = 0; i < cube.size(); ++i) {
        const WorldVertex& v = cube[i];
        for (int c = 0; c < 8; ++c) {
            const Vec3& l = BoxBody::localCorners[c];
            if (l.x == v.x && l.y == v.y && l.z == v.z) sources[i].corner = c;
        }
        sources[i].axis = v.nx != 0.0f ? 0 : v.ny != 0.0f ? 1 : 2;
        // Two of the normal's components are zero, so the sum is the sign along the axis: (0, -1,
        // 0) gives axis 1 and sign -1.
        sources[i].sign = v.nx + v.ny + v.nz;
    }
    return sources;
}

// The cube's faces are six vertices (two triangles) each, one face after another.
constexpr size_t kFaceVertices = 6;

// Whether the face through `centre` with outward normal `normal` is turned towards the eye.
bool FacesEye(const Vec3& centre, const Vec3& normal, const Vec3& eye) { return Dot(normal, eye - centre) > 0.0f; }
}  // namespace

// Only adds the position, so cornerOffsets must already be turned as the box is.
void BoxCorners(const BoxBody& box, Vec3 (&corners)[8]) {
    for (int c = 0; c < 8; ++c) corners[c] = box.pos + box.cornerOffsets[c];
}

void CubeBatches::Clear() { vertices.clear(); }

void CubeBatches::AddBox(const BoxBody& box, const Rgba& colour, const Vec3& eye) {
    Vec3 corners[8];
    BoxCorners(box, corners);
    AddBox(box, corners, colour, eye, 0);
}

// Built once, on the first call. A face's two triangles share two corners, so dropping repeats
// from its six vertices leaves four, in the order they first occur.
const std::array<std::array<int, 4>, 6>& CubeBatches::FaceCorners() {
    static const std::array<std::array<int, 4>, 6> faces = [] {
        const std::array<CubeVertexSource, 36> sources = CubeSources();
        std::array<std::array<int, 4>, 6> corners{};
        for (size_t face = 0; face < corners.size(); ++face) {
            int count = 0;
            for (size_t i = face * kFaceVertices; i < (face + 1) * kFaceVertices; ++i) {
                const int c = sources[i].corner;
                // Searches only the entries filled so far: the rest are still 0, which is also a
                // real corner index, and would make corner 0 look already taken.
                if (std::find(corners[face].begin(), corners[face].begin() + count, c) == corners[face].begin() + count)
                    corners[face][count++] = c;
            }
        }
        return corners;
    }();
    return faces;
}

// The vertices come from `corners` but the facing test uses the box's own position and axes, so
// both must describe the same pose.
void CubeBatches::AddBox(const BoxBody& box, const Vec3 (&corners)[8], const Rgba& colour, const Vec3& eye,
                         uint8_t leftOut) {
    static const std::array<CubeVertexSource, 36> sources = CubeSources();
    static const std::array<WorldVertex, 36> cube = MakeCube(1.0f);
    const uint32_t argb = ArgbOf(colour);
    const Vec3 axes[3] = {box.Axis(0), box.Axis(1), box.Axis(2)};
    for (size_t face = 0; face < cube.size(); face += kFaceVertices) {
        // `face` counts vertices, so 12 is the third face and tests bit 2.
        if (leftOut & (1 << (face / kFaceVertices))) continue;
        const Vec3 n = axes[sources[face].axis] * sources[face].sign;
        // The normal doubles as the step from the box's centre to the face, which relies on a half
        // size of one.
        if (!FacesEye(box.pos + n, n, eye)) continue;
        for (size_t i = face; i < face + kFaceVertices; ++i) {
            const Vec3& p = corners[sources[i].corner];
            vertices.push_back(ColouredWorldVertex{p.x, p.y, p.z, n.x, n.y, n.z, argb, cube[i].u, cube[i].v});
        }
    }
}

void CubeBatches::AddCube(const Matrix4& world, float halfSize, const Rgba& colour, const Vec3& eye,
                          uint8_t leftOut) {
    static const std::array<WorldVertex, 36> cube = MakeCube(1.0f);
    const uint32_t argb = ArgbOf(colour);
    for (size_t face = 0; face < cube.size(); face += kFaceVertices) {
        if (leftOut & (1 << (face / kFaceVertices))) continue;
        const WorldVertex& first = cube[face];
        const Vec3 n = TransformDirection(Vec3(first.nx, first.ny, first.nz), world);
        // Scaling the untransformed normal by the half size gives the face's centre in the cube's
        // own space, (0.5, 0, 0) for a half size of 0.5, which is then moved into the world.
        if (!FacesEye(TransformPoint(Vec3(first.nx, first.ny, first.nz) * halfSize, world), n, eye)) continue;
        for (size_t i = face; i < face + kFaceVertices; ++i) {
            const WorldVertex& v = cube[i];
            const Vec3 p = TransformPoint(Vec3(v.x, v.y, v.z) * halfSize, world);
            vertices.push_back(ColouredWorldVertex{p.x, p.y, p.z, n.x, n.y, n.z, argb, v.u, v.v});
        }
    }
}

// Leaves the batch filled, so without a Clear the next frame would draw these cubes again.
void CubeBatches::Draw(GraphicsDevice& device) const { DrawColouredTriangles(device, vertices); }
