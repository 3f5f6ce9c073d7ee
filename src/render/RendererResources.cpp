// The renderer's device objects: the 47 textures, the four shape buffers, the three sphere
// meshes and the 25 buried-box buffers, each made from a file or a memory copy so that a
// device reset can make them all again.
#include <algorithm>
#include <cstring>
#include "core/Log.h"
#include "core/Problems.h"
#include "platform/ImageFile.h"
#include "render/Renderer.h"
#include "render/Shapes.h"
#include "render/SphereMeshFile.h"
#include "render/TextureImage.h"

namespace {
// The position here is the mesh number that LoadSphereMeshes fills and BindSphereMesh takes, so
// reordering the files changes which detail a caller gets. Entry 1 also supplies sphereRadius.
const char* const kSphereMeshFiles[3] = {"models/sphere120.vxm", "models/sphere224.vxm", "models/sphere528.vxm"};

// One box is 12 separate triangles of 3 vertices, unindexed, hence 36 vertices.
constexpr int kCubeBytes = 36 * static_cast<int>(sizeof(WorldVertex));

const char* ReasonText(ResourceError error) {
    switch (error) {
    case ResourceError::OutOfMemory: return "Reason : Out of Memory";
    case ResourceError::OutOfVideoMemory: return "Reason : Out of Video Memory";
    case ResourceError::InvalidCall: return "Reason : Invalid Call";
    // None also ends here, so a device that returns no buffer and sets no error is logged as
    // Unknown.
    default: return "Reason : Unknown";
    }
}
}  // namespace

// The whole slot is reset along with the texture, so no stale id or size outlives the release.
void Renderer::ReleaseTexture(TextureSlot& slot) {
    device.ReleaseTexture(slot.texture);
    slot = TextureSlot{};
}

void Renderer::LoadTexture(TextureSlot& slot, const ImageData* image) {
    // Releasing first means a null or unusable image leaves the slot empty instead of showing its
    // former picture.
    ReleaseTexture(slot);
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    if (!image || !TexturePixels(*image, width, height, pixels)) return;
    // The picture's own size is kept apart from the texture's width and height, which
    // TexturePixels chooses.
    slot.imageWidth = image->width;
    slot.imageHeight = image->height;
    const TextureId texture = device.CreateTexture(width, height);
    if (!texture) {
        WriteLog("Texture error #IO63AZ7X: No meat in the basket.");
        return;
    }
    device.WriteTexture(texture, pixels.data());
    slot.texture = texture;
    slot.width = width;
    slot.height = height;
    slot.clearMiddle = ClearMiddle(pixels, width, height);
}

void Renderer::LoadAllTextures() {
    for (int i = 0; i < kTextureSlots; ++i) {
        ImageData image;
        std::string problem;
        const bool loaded = LoadImageFile(kTextureFiles[i], image, &problem);
        if (!loaded) ReportProblem(problem + ": drawn without it");
        // A failed load still goes through LoadTexture, with null, so that slot's old texture is
        // released.
        LoadTexture(textures[i], loaded ? &image : nullptr);
    }
}

void Renderer::ReleaseAllTextures() {
    for (TextureSlot& slot : textures) ReleaseTexture(slot);
}

void Renderer::ReleaseShapeBuffers() {
    for (BufferId& buffer : shapeBuffers) {
        device.ReleaseVertexBuffer(buffer);
        // Zeroing the id keeps a second call from releasing the same buffer again.
        buffer = 0;
    }
}

void Renderer::CreateShapeBuffers() {
    ReleaseShapeBuffers();
    // Cubes are drawn in batches (CubeBatches); only the camera-facing quads are shared.
    const auto quad15 = MakeQuad(1.5f), quad1 = MakeQuad(1.0f);
    // The order must match the Shape enum, since BindShape uses the enum value as the index. The
    // pointers refer to the two local arrays, which must live until the loop has copied them.
    const std::pair<const WorldVertex*, size_t> shapes[kShapeCount] = {{quad15.data(), quad15.size()},
                                                                       {quad1.data(), quad1.size()}};
    for (int i = 0; i < kShapeCount; ++i)
        FillVertexBuffer(shapeBuffers[i], shapes[i].first, shapes[i].second * sizeof(WorldVertex));
}

void Renderer::BindShape(int shape) { device.SetStreamSource(shapeBuffers[shape], sizeof(WorldVertex)); }

// A mesh file that is missing or shorter than its count says leaves that mesh empty.
void Renderer::LoadSphereMeshes() {
    sphereRadius = 0.0f;
    for (int i = 0; i < 3; ++i) {
        SphereMesh& mesh = sphereMeshes[i];
        device.ReleaseVertexBuffer(mesh.buffer);
        // The reset comes before loading, so a mesh that fails has zero triangles and no buffer.
        mesh = SphereMesh{};
        SphereMeshData data;
        if (!LoadSphereMeshFile(kSphereMeshFiles[i], data) || data.triangleCount <= 0) {
            WriteLog(std::string(kSphereMeshFiles[i]) + " is missing or damaged: spheres at that detail are not drawn");
            continue;
        }
        if (i == 1) sphereRadius = MeshRadius(data);
        // The file's floats are copied unchanged and later read with a stride of
        // sizeof(WorldVertex), so they must follow that layout. If the copy fails the count stays
        // 0, while the buffer id is kept for the next load to release.
        mesh.triangleCount = FillVertexBuffer(mesh.buffer, data.vertices.data(), data.vertices.size() * sizeof(float))
                                 ? data.triangleCount
                                 : 0;
    }
    // The buffer bound before may just have been released, so the remembered mesh no longer holds.
    boundMesh = -1;
}

// Overwrites the id without releasing what it named; callers release the old buffer first.
bool Renderer::FillVertexBuffer(BufferId& buffer, const void* bytes, size_t size) {
    buffer = device.CreateVertexBuffer(size, nullptr);
    void* memory = device.LockVertexBuffer(buffer, 0, size);
    if (!memory) return false;
    std::memcpy(memory, bytes, size);
    device.UnlockVertexBuffer(buffer);
    return true;
}

void Renderer::BindSphereMesh(int mesh) {
    device.SetStreamSource(sphereMeshes[mesh].buffer, sizeof(WorldVertex));
    boundMesh = mesh;
}

void Renderer::CreateBuriedBuffers() {
    for (ColorSlot& slot : colorSlots) {
        device.ReleaseVertexBuffer(slot.buried.buffer);
        // This also drops the memory copy of the vertices, so every slot starts again with no
        // buried boxes.
        slot.buried = BuriedBuffer{};
        ResourceError error = ResourceError::None;
        slot.buried.buffer = device.CreateVertexBuffer(static_cast<size_t>(kBuriedBoxesAtFirst) * kCubeBytes, &error);
        if (!slot.buried.buffer) {
            WriteLog("Failed initializing Buried Buffer");
            WriteLog(ReasonText(error));
            // A slot without a buffer is harmless to the rest: AppendBuriedBox turns its boxes
            // away and DrawBuriedBoxes sees zero triangles.
            continue;
        }
        slot.buried.capacity = kBuriedBoxesAtFirst;
    }
}

// A full buffer is replaced by one twice its size holding what was baked so far; when that
// cannot be made the old one stays, full.
bool Renderer::GrowBuriedBuffer(BuriedBuffer& buried) {
    // Capacity runs 16, 32, 64, 128, 256, then 300 instead of 512. At 300 the result is no larger
    // than before, so growth is refused.
    const int capacity = std::min(buried.capacity * 2, kBuriedBoxesPerBuffer);
    if (capacity <= buried.capacity) return false;
    const BufferId larger = device.CreateVertexBuffer(static_cast<size_t>(capacity) * kCubeBytes, nullptr);
    if (!larger) return false;
    // The copy comes from the vertices kept in memory, so the old device buffer is never read
    // back. This needs that list to hold exactly the vertexCount vertices already baked.
    const size_t bytes = buried.vertices.size() * sizeof(WorldVertex);
    if (bytes > 0) {
        void* memory = device.LockVertexBuffer(larger, 0, bytes);
        if (!memory) {
            device.ReleaseVertexBuffer(larger);
            return false;
        }
        std::memcpy(memory, buried.vertices.data(), bytes);
        device.UnlockVertexBuffer(larger);
    }
    // The old buffer goes only once the new one is filled, so each failure above leaves the slot
    // drawable as it was.
    device.ReleaseVertexBuffer(buried.buffer);
    buried.buffer = larger;
    buried.capacity = capacity;
    return true;
}

void Renderer::AppendBuriedBox(int slotIndex, const Matrix4& world) {
    if (slotIndex < 0 || slotIndex >= kColorSlots) return;
    BuriedBuffer& buried = colorSlots[slotIndex].buried;
    if (!buried.buffer) return;
    // With capacity 16, the 17th box finds 576 + 36 = 612 vertices against room for 576, and the
    // buffer must grow first. If it cannot, the box is dropped.
    if (buried.vertexCount + 36 > buried.capacity * 36 && !GrowBuriedBuffer(buried)) return;
    // Locks only the new box's 36 vertices, just past those already baked.
    auto* vertices = static_cast<WorldVertex*>(
        device.LockVertexBuffer(buried.buffer, static_cast<size_t>(buried.vertexCount) * sizeof(WorldVertex), kCubeBytes));
    if (!vertices) return;
    // Built once on the first call and shared by all slots.
    static const auto cube = MakeCube(1.0f);
    for (size_t i = 0; i < cube.size(); ++i) {
        const WorldVertex& v = cube[i];
        const Vec3 p = TransformPoint(Vec3(v.x, v.y, v.z), world);
        // Normals turn with the box but must not be shifted by its position, so they take the
        // direction transform.
        const Vec3 n = TransformDirection(Vec3(v.nx, v.ny, v.nz), world);
        vertices[i] = WorldVertex{p.x, p.y, p.z, n.x, n.y, n.z, v.u, v.v};
        // Keeps the memory copy in step with the device buffer, for GrowBuriedBuffer to refill
        // from.
        buried.vertices.push_back(vertices[i]);
    }
    device.UnlockVertexBuffer(buried.buffer);
    buried.vertexCount += 36;
    buried.triangleCount += 12;
}

void Renderer::ClearBuriedBoxes() {
    for (ColorSlot& slot : colorSlots) {
        // The device buffer and its grown capacity stay; new boxes overwrite it from the start.
        // The counts and the vertex list must be emptied together.
        slot.buried.vertexCount = slot.buried.triangleCount = 0;
        slot.buried.vertices.clear();
    }
}

void Renderer::DrawBuriedBoxes() {
    for (const ColorSlot& slot : colorSlots) {
        // Set even for an empty slot, so the material left after the loop is always the last
        // slot's colour.
        SetMaterialColor(slot.current);
        if (slot.buried.triangleCount == 0) continue;
        // The vertices were baked in world space, so a box's transform must not be applied a
        // second time.
        device.SetTransform(TransformKind::World, identity);
        SetAmbient(0xFFC8C8C8);
        EnableMainLight(true);
        BindTexture(0);
        device.SetStreamSource(slot.buried.buffer, sizeof(WorldVertex));
        device.DrawPrimitive(Primitive::TriangleList, 0, slot.buried.triangleCount);
    }
}
