// The player seen through the pile: wherever boxes hide a part of the player's body, that
// part shows over them, see-through and lightened, so a player buried in a carpet of boxes
// or standing behind a heap is never lost. The player is drawn after everything else, so
// a part hidden only behind the player's own body does not show through.
#include "characters/Character.h"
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

void Renderer::DrawSeenThroughPile(const World& world, const Character& owner) {
    // The body's own slots, not a search of the pools: a dozen parts, every frame.
    auto eachBox = [&](auto draw) {
        for (const BodySlot& slot : owner.model.boxes)
            if (slot.bodyIndex >= 0) draw(world.boxPool[slot.bodyIndex]);
    };
    auto eachSphere = [&](auto draw) {
        for (const BodySlot& slot : owner.model.spheres)
            if (slot.bodyIndex >= 0) draw(world.spherePool[slot.bodyIndex]);
    };

    // First the parts behind what is drawn: only fragments behind it pass, none hides another.
    device.SetRenderState(RenderState::DepthFunction, DepthGreater);
    device.SetRenderState(RenderState::DepthWrite, 0);
    SetAmbient(0xFFC8C8C8);
    EnableMainLight(true);
    BindTexture(0);
    eachBox([&](const BoxBody& box) { cubeBatches.AddBox(box, Ghost(BoxColour(box)), viewEye); });
    DrawCubeBatches();
    BindSphereMesh(1);
    eachSphere([&](const SphereBody& sphere) {
        DrawShadedMesh(TranslationMatrix(sphere.pos.x, sphere.pos.y, sphere.pos.z), Ghost(RgbaOf(sphere.color)));
    });
    device.SetRenderState(RenderState::DepthWrite, 1);
    device.SetRenderState(RenderState::DepthFunction, DepthLessEqual);

    // Then the body itself, as every other body is drawn.
    ResetMaterial();
    BindTexture(0);
    eachBox([&](const BoxBody& box) { cubeBatches.AddBox(box, BoxColour(box), viewEye); });
    DrawCubeBatches();
    BeginSpheres(1);
    eachSphere([&](const SphereBody& sphere) { DrawSphere(sphere); });
    EndSpheres();
}
