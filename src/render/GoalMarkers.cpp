// The goal arrows: a light or dark arrow with a rim of the other, chosen against the colour
// of the wall under it, standing on the wall top facing the eye and drawn over everything so
// no box or wall edge hides them, the rim swelling and shrinking slowly to draw the eye.
#include "render/GoalMarkers.h"
#include <cmath>
#include <limits>
#include "physics/WayOut.h"
#include "physics/World.h"
#include "render/Contrast.h"
#include "render/Renderer.h"
#include "render/SchemeBlend.h"
#include "rules/StageRun.h"

namespace {
constexpr Rgba kLight{1.0f, 0.93f, 0.3f, 1.0f};
constexpr Rgba kDark{0.05f, 0.04f, 0.12f, 1.0f};
constexpr int kArrowTexture = 25;

// The colour of the wall tile nearest a point on the wall's side, as the scheme shows it now.
Rgba WallColourAt(const World& world, int side, const Vec3& at, float blendPosition) {
    float nearest = std::numeric_limits<float>::max();
    Rgba colour{0.5f, 0.5f, 0.5f, 1.0f};
    for (const ArenaTile& tile : world.tiles) {
        if (tile.side != side) continue;
        const float d = LengthSquared(tile.tilePos - at);
        if (d >= nearest) continue;
        nearest = d;
        const Rgba colours[4] = {RgbaOf(tile.colors[0]), RgbaOf(tile.colors[1]), RgbaOf(tile.colors[2]),
                                 RgbaOf(tile.colors[3])};
        colour = SchemeBlend(colours, blendPosition);
    }
    return colour;
}
}  // namespace

MarkerLook MarkerLookOn(const Rgba& wall) {
    if (ContrastRatio(kLight, wall) >= ContrastRatio(kDark, wall)) return {kLight, kDark};
    return {kDark, kLight};
}

float MarkerRimScale(float pulse) { return 1.2f + 0.3f * pulse; }

// Arrows on the wall tops beside every stretch where the pile is high enough to walk out.
void Renderer::DrawGoalMarkers(WorldPassInputs& in) {
    const World& world = *in.world;
    ResetMaterial();
    device.SetTransform(TransformKind::World, identity);
    BindTexture(kArrowTexture);
    if (pass.markerRising) {
        pass.markerPulse += 0.015f;
        if (pass.markerPulse > 0.8f) pass.markerRising = false;
    } else {
        pass.markerPulse -= 0.015f;
        if (pass.markerPulse < 0.2f) pass.markerRising = true;
    }
    const int row = 10 - world.missingWallRows;
    if (row < 0 || row > 9) return;
    const float top = static_cast<float>(row * 6) - 30.0f;
    // Standing on the wall top and turned to the eye, so it never shows edge-on; the
    // picture's tip points up, over the wall.
    Vec3 across = camera.side;
    across.y = 0.0f;
    across = Normalize(across);
    device.SetRenderState(RenderState::DepthTest, 0);
    for (int side = 0; side < kWallCount; ++side) {
        for (int k = kFirstExitStretch; k <= kLastExitStretch; ++k) {
            if (!WayOutAt(world, side, k)) continue;
            if (in.goalReachable) *in.goalReachable = true;
            pass.exitsMarked |= ExitBit(side, k);
            const float wallMiddle = side == 0 || side == 2 ? -33.0f : 33.0f;
            const float along = 6.0f * static_cast<float>(k) - 27.0f;
            const Vec3 foot = side < 2 ? Vec3(wallMiddle, top + 0.3f, along) : Vec3(along, top + 0.3f, wallMiddle);
            const Rgba wall = WallColourAt(world, side, foot - Vec3(0, 3, 0), blendPosition);
            const MarkerLook look = MarkerLookOn(wall);
            const float contrast = ContrastRatio(look.core, wall);
            if (pass.markerContrast == 0.0f || contrast < pass.markerContrast) pass.markerContrast = contrast;
            // The rim: the arrow again behind it in the other colour, larger by the pulse.
            auto quad = [&](float scale) {
                const Vec3 half = across * (3.0f * scale), up(0, 3.0f * scale, 0), middle = foot + Vec3(0, 3.0f, 0);
                DrawQuad3D(middle - up - half, middle - up + half, middle + up - half, middle + up + half);
            };
            SetMaterialColor(look.rim);
            quad(MarkerRimScale(pass.markerPulse));
            // Its corners reach out to the rim's half size times the square root of two.
            pass.marksSeen.push_back(SeenInLayout(foot + Vec3(0, 3.0f, 0), 3.0f * MarkerRimScale(0.8f) * 1.41f));
            SetMaterialColor(look.core);
            quad(1.0f);
        }
    }
    device.SetRenderState(RenderState::DepthTest, 1);
}
