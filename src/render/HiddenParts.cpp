// The player seen through the pile: wherever boxes hide a part of the player's body, that
// part is drawn over them, see-through and lightened, so a player buried in a carpet of
// boxes or standing behind a heap is never lost. Parts in plain view are left as they are.
#include "physics/World.h"
#include "render/Renderer.h"

namespace {
constexpr float kSeeThrough = 0.55f;
constexpr float kLighten = 0.35f;

Rgba Ghost(const Rgba& colour) {
    Rgba ghost = Lerp(colour, Rgba{1, 1, 1, 1}, kLighten);
    ghost.a = kSeeThrough;
    return ghost;
}
}  // namespace

void Renderer::DrawHiddenParts(const World& world, const Character* owner) {
    if (!owner) return;
    // Only fragments behind what is already drawn pass, and none of them hides another.
    device.SetRenderState(RenderState::DepthFunction, DepthGreater);
    device.SetRenderState(RenderState::DepthWrite, 0);
    SetAmbient(0xFFC8C8C8);
    EnableMainLight(true);
    BindTexture(0);
    for (const BoxBody& box : world.boxPool)
        if (box.index != -1 && box.owner == owner) cubeBatches.AddBox(box, Ghost(BoxColour(box)));
    DrawCubeBatches();
    BindSphereMesh(1);
    for (const SphereBody& sphere : world.spherePool)
        if (sphere.index != -1 && sphere.owner == owner)
            DrawShadedMesh(TranslationMatrix(sphere.pos.x, sphere.pos.y, sphere.pos.z), Ghost(RgbaOf(sphere.color)));
    device.SetRenderState(RenderState::DepthWrite, 1);
    device.SetRenderState(RenderState::DepthFunction, DepthLessEqual);
}
