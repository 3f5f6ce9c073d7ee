// Sphere mesh files: the count is checked against the file's real length before any
// vertex is read, so a damaged file can neither overrun the buffer nor ask for gigabytes.
#include "render/SphereMeshFile.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include "platform/RegularFile.h"

namespace {

uint32_t LittleEndianWord(const unsigned char* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

}  // namespace

bool LoadSphereMeshFile(const std::string& path, SphereMeshData& mesh) {
    mesh = SphereMeshData();
    std::string text, refused;
    if (ReadRegularFile(path, FileLimit::kModel, text, refused) != FileRead::Read || text.size() < 4) return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const int32_t count = static_cast<int32_t>(LittleEndianWord(bytes));
    if (count < 0 || static_cast<uint64_t>(count) * kMeshBytesPerTriangle > text.size() - 4) return false;

    const size_t floatCount = static_cast<size_t>(count) * kMeshBytesPerTriangle / 4;
    mesh.vertices.resize(floatCount);
    for (size_t i = 0; i < floatCount; ++i) {
        const uint32_t word = LittleEndianWord(bytes + 4 + 4 * i);
        std::memcpy(&mesh.vertices[i], &word, sizeof word);
    }
    mesh.triangleCount = count;
    return true;
}

float MeshRadius(const SphereMeshData& mesh) {
    float largest = 0.0f;
    for (size_t i = 0; i + 2 < mesh.vertices.size(); i += kFloatsPerMeshVertex) {
        const float* p = &mesh.vertices[i];
        largest = std::max(largest, p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    }
    return std::sqrt(largest);
}
