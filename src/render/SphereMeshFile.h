// Reader of the sphere mesh files ("models/sphere120.vxm" and its two siblings): a
// little-endian int32 triangle count, then three 32-byte vertices per triangle.
#pragma once
#include <string>
#include <vector>

struct SphereMeshData {
    int triangleCount = 0;
    // 24 floats per triangle: per vertex position xyz, normal xyz, texture uv.
    std::vector<float> vertices;
};

constexpr int kFloatsPerMeshVertex = 8;
constexpr int kMeshBytesPerTriangle = 96;

// Fills `mesh` from the file. A missing file, a negative count or a file shorter than its
// count says gives false and an empty mesh (the renderer then draws no spheres of that
// level of detail rather than reading past the data); bytes after the last triangle are ignored.
bool LoadSphereMeshFile(const std::string& path, SphereMeshData& mesh);

// The distance of the mesh's farthest vertex from its centre: the sphere's radius.
float MeshRadius(const SphereMeshData& mesh);
