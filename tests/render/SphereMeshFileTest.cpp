// The sphere mesh reader with well-formed, short and lying files.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "render/SphereMeshFile.h"
#include "support/ScopedWorkingDirectory.h"

namespace {
// Emits the low byte first whatever the host's byte order, so Word(2) is 02 00 00 00.
std::string Word(uint32_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
    return bytes;
}
// Makes 96 bytes: 24 floats, each one higher than the last, so a skipped or swapped value shows
// up.
std::string Triangle(float first) {
    std::string bytes;
    for (int i = 0; i < 24; ++i) {
        const float value = first + i;
        uint32_t word;
        // Copies the float's bit pattern; a cast would convert 0.5 to 0.
        std::memcpy(&word, &value, 4);
        bytes += Word(word);
    }
    return bytes;
}
}  // namespace

TEST(SphereMeshFile, ReadsTheCountAndEveryVertexUnchanged) {
    ScopedWorkingDirectory dir;
    dir.Write("mesh.vxm", Word(2) + Triangle(0.5f) + Triangle(100.0f) + "trailing bytes");
    SphereMeshData mesh;
    ASSERT_TRUE(LoadSphereMeshFile("mesh.vxm", mesh));
    EXPECT_EQ(mesh.triangleCount, 2);
    ASSERT_EQ(mesh.vertices.size(), 48u);
    EXPECT_FLOAT_EQ(mesh.vertices[0], 0.5f);
    // The first triangle ends at 0.5 + 23; index 24 starts the second.
    EXPECT_FLOAT_EQ(mesh.vertices[23], 23.5f);
    EXPECT_FLOAT_EQ(mesh.vertices[24], 100.0f);
}

TEST(SphereMeshFile, DamagedFilesGiveAnEmptyMesh) {
    ScopedWorkingDirectory dir;
    // The first case promises two triangles, 192 bytes, but carries 96. The last gives its length
    // explicitly because the literal contains a zero byte.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"shorter than its count", Word(2) + Triangle(0.0f)},
        {"negative count", Word(0xFFFFFFFFu) + Triangle(0.0f)},
        {"huge count", Word(0x7FFFFFFFu) + Triangle(0.0f)},
        {"no count", std::string("\x01\x00", 2)},
    };
    for (const auto& c : cases) {
        dir.Write("bad.vxm", c.bytes);
        SphereMeshData mesh;
        // A stale count shows that a failed load resets the mesh.
        mesh.triangleCount = 9;
        EXPECT_FALSE(LoadSphereMeshFile("bad.vxm", mesh)) << c.name;
        EXPECT_EQ(mesh.triangleCount, 0) << c.name;
        EXPECT_TRUE(mesh.vertices.empty()) << c.name;
    }
    SphereMeshData mesh;
    EXPECT_FALSE(LoadSphereMeshFile("missing.vxm", mesh));
}
