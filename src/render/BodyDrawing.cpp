// The cel look of the bodies: boxes lit by the one light through an outline texture,
// spheres and bombs shaded by a texture ramp or by the two-tone effects, camera-facing
// outline rings and wicks.
#include <cmath>
#include "common/Angles.h"
#include "physics/Body.h"
#include "render/Renderer.h"

namespace {
Rgba Halved(const Rgba& c) { return {c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a}; }

// A body's own colour weighs in by its tint (a character part takes on its character's colour).
Rgba Tinted(const Rgba& base, const Body& body) {
    return body.tint > 0.0f ? Lerp(base, RgbaOf(body.color), body.tint) : base;
}

struct BombLook {
    Rgba colour;
    float scale;
};

// A lit bomb throbs faster and reddens as its fuse runs down.
BombLook BombLookOf(SphereBody& bomb) {
    if (bomb.fuse == -1) return {Rgba{0.2f, 0.2f, 0.2f, 1.0f}, 1.5f};
    const float b = 1.0f - static_cast<float>(bomb.fuse) * 0.013333334f;
    const float k = b;
    bomb.bombPulse = 1.0f - TableCos(b * k * 1800.0f);
    const float pulse = bomb.bombPulse;
    return {Rgba{pulse * 0.8f + 0.2f, 0.2f, 0.2f - k * 0.2f, 1.0f}, pulse * 0.2f + 1.5f};
}

float BombScale(const SphereBody& bomb) { return bomb.fuse == -1 ? 1.5f : bomb.bombPulse * 0.2f + 1.5f; }

Matrix4 ScaledAt(float scale, const Vec3& p) { return ScalingMatrix(scale, scale, scale) * TranslationMatrix(p.x, p.y, p.z); }
}  // namespace

// Drawn at the corners the physics tests, so the picture matches the collision shape.
void Renderer::DrawBox(const BoxBody& box) {
    cubeBatches.AddBox(box, BoxColour(box), viewEye);
    DrawCubeBatches();
}

Rgba Renderer::BoxColour(const BoxBody& box) const {
    const Rgba colour = box.paletteIndex >= 0 && box.paletteIndex < kColorSlots ? colorSlots[box.paletteIndex].current
                                                                                : Rgba{1, 1, 1, 1};
    return Tinted(colour, box);
}

void Renderer::DrawCubeBatches() {
    device.SetTransform(TransformKind::World, identity);
    cubeBatches.Draw(device);
    cubeBatches.Clear();
}

void Renderer::BeginSpheres(int mesh) {
    const EffectId effect = ActiveEffect(sphereEffect);
    if (effect) {
        StartEffect(effect);
        return;
    }
    ResetMaterial();
    if (shadingMode != Flat) BindTexture(6);
    BindSphereMesh(mesh);
    if (shadingMode != Flat) {
        SetAmbient(0xFFFFFFFF);
        EnableMainLight(false);
    }
}

// The effect gets the device's view and projection, then runs its one pass.
void Renderer::StartEffect(EffectId effect) {
    device.SetEffectMatrix(effect, "View", device.GetTransform(TransformKind::View));
    device.SetEffectMatrix(effect, "Projection", device.GetTransform(TransformKind::Projection));
    ResetMaterial();
    device.SetEffectTechnique(effect, "t0");
    device.BeginEffect(effect);
    device.BeginEffectPass(effect, 0);
    runningEffect = effect;
}

void Renderer::DrawSphere(const SphereBody& sphere) {
    const Matrix4 world = TranslationMatrix(sphere.pos.x, sphere.pos.y, sphere.pos.z);
    const Rgba phases[4] = {RgbaOf(sphere.phaseColors[0]), RgbaOf(sphere.phaseColors[1]),
                            RgbaOf(sphere.phaseColors[2]), RgbaOf(sphere.phaseColors[3])};
    const Rgba colour = Tinted(SchemeBlend(phases, blendPosition), sphere);
    DrawShadedMesh(world, colour);
}

// A sphere at a place in a colour: a card for the sphere effect, drawn with the others at
// the end; otherwise the bound sphere mesh, in two tones through the bomb effect or in the
// material colour for the fixed shading.
void Renderer::DrawShadedMesh(const Matrix4& world, const Rgba& colour) {
    if (runningEffect && runningEffect == sphereEffect) {
        const Vec3 centre(world.m[3][0], world.m[3][1], world.m[3][2]);
        if (sphereRadius > 0.0f) sphereCards.Add(centre, sphereRadius, colour);
        return;
    }
    device.SetTransform(TransformKind::World, world);
    if (runningEffect) {
        const Rgba dark = Halved(colour);
        const float lit[4] = {colour.r, colour.g, colour.b, colour.a}, shade[4] = {dark.r, dark.g, dark.b, dark.a};
        device.SetEffectMatrix(runningEffect, "World", world);
        device.SetEffectVector(runningEffect, "MatColor", lit);
        device.SetEffectVector(runningEffect, "DarkColor", shade);
        device.CommitEffectChanges(runningEffect);
    } else {
        SetMaterialColor(colour);
    }
    if (boundMesh >= 0) device.DrawPrimitive(Primitive::TriangleList, 0, sphereMeshes[boundMesh].triangleCount);
}

void Renderer::EndSpheres() {
    if (runningEffect) {
        sphereCards.Draw(device);
        sphereCards.Clear();
        device.EndEffectPass(runningEffect);
        device.EndEffect(runningEffect);
        runningEffect = 0;
    } else if (shadingMode != Flat) {
        SetAmbient(0xFFC8C8C8);
        EnableMainLight(true);
    }
}

void Renderer::BeginBombs() {
    const EffectId effect = ActiveEffect(bombEffect);
    if (effect) {
        StartEffect(effect);
        BindSphereMesh(2);
        return;
    }
    ResetMaterial();
    BindSphereMesh(2);
    if (shadingMode != Flat) BindTexture(6);
}

void Renderer::DrawBomb(SphereBody& bomb) {
    const BombLook look = BombLookOf(bomb);
    DrawShadedMesh(ScaledAt(look.scale, bomb.pos), look.colour);
}

void Renderer::EndBombs() {
    if (!runningEffect) return;
    device.EndEffectPass(runningEffect);
    device.EndEffect(runningEffect);
    runningEffect = 0;
}

void Renderer::DrawBombOutline(const SphereBody& bomb) {
    device.SetTransform(TransformKind::World, ScaledAt(BombScale(bomb), bomb.pos));
    DrawBillboard();
}

void Renderer::DrawBillboard() {
    device.SetTransform(TransformKind::World, camera.inverseRotation * device.GetTransform(TransformKind::World));
    device.DrawPrimitive(Primitive::TriangleStrip, 0, 2);
}

void Renderer::DrawBillboardScaled(const Vec3& position, float scale, float roll) {
    const float c = std::cos(roll), s = std::sin(roll);
    Matrix4 rollZ = Matrix4::Identity();
    rollZ.m[0][0] = c;
    rollZ.m[0][1] = s;
    rollZ.m[1][0] = -s;
    rollZ.m[1][1] = c;
    device.SetTransform(TransformKind::World, rollZ * camera.inverseRotation * ScaledAt(scale, position));
    device.DrawPrimitive(Primitive::TriangleStrip, 0, 2);
}

void Renderer::DrawQuad3D(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3) {
    const WorldVertex strip[4] = {{p0.x, p0.y, p0.z, 0, 0, 0, 0, 0}, {p1.x, p1.y, p1.z, 0, 0, 0, 1, 0},
                                  {p2.x, p2.y, p2.z, 0, 0, 0, 0, 1}, {p3.x, p3.y, p3.z, 0, 0, 0, 1, 1}};
    device.DrawPrimitiveFromMemory(Primitive::TriangleStrip, 2, strip, sizeof(WorldVertex));
}
