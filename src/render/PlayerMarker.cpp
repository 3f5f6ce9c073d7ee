// The player's own marks: the ring at the feet, a band of the player's own cyan inside a dark
// one lying flat under the figure and drawn over everything, so the player finds their figure
// in a melee or behind the pile at a glance; and a light glow over what the player holds, so
// a grab shows what it took.
#include <cmath>
#include "characters/Character.h"
#include "physics/World.h"
#include "render/Renderer.h"

namespace {
constexpr int kSegments = 28;
constexpr Rgba kPlayerMark{0.25f, 0.95f, 1.0f, 0.95f};
constexpr Rgba kRim{0.02f, 0.03f, 0.08f, 0.85f};
constexpr float kTwoPi = 6.28318531f;
constexpr float kRingOuter = 4.6f;
constexpr Rgba kHeldGlow{1.0f, 0.97f, 0.6f, 0.45f};

// A flat ring from radius `inner` to `outer` around `centre`, as one triangle strip.
void DrawRing(GraphicsDevice& device, const Vec3& centre, float inner, float outer) {
    WorldVertex strip[2 * (kSegments + 1)];
    for (int i = 0; i <= kSegments; ++i) {
        const float a = kTwoPi * static_cast<float>(i) / kSegments, c = std::cos(a), s = std::sin(a);
        strip[2 * i] = {centre.x + c * outer, centre.y, centre.z + s * outer, 0, 1, 0, 0, 0};
        strip[2 * i + 1] = {centre.x + c * inner, centre.y, centre.z + s * inner, 0, 1, 0, 0, 0};
    }
    device.DrawPrimitiveFromMemory(Primitive::TriangleStrip, 2 * kSegments, strip, sizeof(WorldVertex));
}
}  // namespace

void Renderer::DrawPlayerMarker(const World& world, const Character& player) {
    // Under the feet: the lowest of the player's boxes, less its half size.
    Vec3 centre;
    float lowest = 1e9f;
    int parts = 0;
    for (const BodySlot& slot : player.model.boxes) {
        if (slot.bodyIndex < 0) continue;
        const Vec3& p = world.boxPool[slot.bodyIndex].pos;
        centre += p;
        lowest = std::fmin(lowest, p.y);
        ++parts;
    }
    if (parts == 0) return;
    centre = centre / static_cast<float>(parts);
    centre.y = lowest - 0.9f;
    ResetMaterial();
    device.SetTransform(TransformKind::World, identity);
    device.SetRenderState(RenderState::DepthTest, 0);
    SetMaterialColor(kRim);
    DrawRing(device, centre, 2.6f, kRingOuter);
    SetMaterialColor(kPlayerMark);
    DrawRing(device, centre, 3.1f, 4.1f);
    pass.marksSeen.push_back(SeenInLayout(centre, kRingOuter));
    device.SetRenderState(RenderState::DepthTest, 1);
    ResetMaterial();
}

void Renderer::DrawHeldHighlight(const World& world, const Character& player) {
    const Character* held[2] = {player.heldLeft, player.heldRight != player.heldLeft ? player.heldRight : nullptr};
    if (!held[0] && !held[1]) return;
    // Over the body's own faces, at their depth: what shows of it lightens, nothing else.
    device.SetTransform(TransformKind::World, identity);
    device.SetRenderState(RenderState::DepthWrite, 0);
    SetAmbient(0xFFFFFFFF);
    EnableMainLight(false);
    BindTexture(0);
    for (const Character* body : held) {
        if (!body) continue;
        for (const BodySlot& slot : body->model.boxes)
            if (slot.bodyIndex >= 0) cubeBatches.AddBox(world.boxPool[slot.bodyIndex], kHeldGlow, viewEye);
    }
    DrawCubeBatches();
    ResetMaterial();
    BindSphereMesh(1);
    for (const Character* body : held) {
        if (!body) continue;
        for (const BodySlot& slot : body->model.spheres) {
            if (slot.bodyIndex < 0) continue;
            const Vec3& p = world.spherePool[slot.bodyIndex].pos;
            DrawShadedMesh(TranslationMatrix(p.x, p.y, p.z), kHeldGlow);
        }
    }
    device.SetRenderState(RenderState::DepthWrite, 1);
    SetAmbient(0xFFC8C8C8);
    EnableMainLight(true);
    ResetMaterial();
}
