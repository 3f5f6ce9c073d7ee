// The goal arrows: a light or dark arrow with a rim of the other, chosen against the colour
// of the wall under it, drawn over everything so no box or wall edge hides them, the rim
// swelling and shrinking slowly so the eye is drawn to it.
#include "render/GoalMarkers.h"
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

float MarkerRimWidth(float pulse) { return 0.6f + 1.2f * pulse; }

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
    const float y = static_cast<float>(row * 6) - 29.4f;
    device.SetRenderState(RenderState::DepthTest, 0);
    for (int side = 0; side < kWallCount; ++side) {
        for (int k = kFirstExitStretch; k <= kLastExitStretch; ++k) {
            if (!WayOutAt(world, side, k)) continue;
            if (in.goalReachable) *in.goalReachable = true;
            pass.exitsMarked |= ExitBit(side, k);
            // Inner edge along the wall from a to b, outer edge 6 further out.
            const float a = 6.0f * static_cast<float>(k) - 30.0f, b = a + 6.0f;
            const float inner = side == 0 || side == 2 ? -30.0f : 30.0f, outward = inner < 0 ? -1.0f : 1.0f;
            auto at = [&](float across, float along) {
                return side < 2 ? Vec3(across, y, along) : Vec3(along, y, across);
            };
            const Rgba wall = WallColourAt(world, side, at(inner + 3.0f * outward, a + 3.0f) - Vec3(0, 3, 0), blendPosition);
            const MarkerLook look = MarkerLookOn(wall);
            const float contrast = ContrastRatio(look.core, wall);
            if (pass.markerContrast == 0.0f || contrast < pass.markerContrast) pass.markerContrast = contrast;
            // Wound to face up: the along-wall direction is chosen by the wall.
            const bool reversed = side == 0 || side == 3;
            auto quad = [&](float grow) {
                const float from = reversed ? b + grow : a - grow, to = reversed ? a - grow : b + grow;
                const float near = inner - outward * grow, far = inner + outward * (6.0f + grow);
                DrawQuad3D(at(near, from), at(near, to), at(far, from), at(far, to));
            };
            SetMaterialColor(look.rim);
            quad(MarkerRimWidth(pass.markerPulse));
            SetMaterialColor(look.core);
            quad(0.0f);
        }
    }
    device.SetRenderState(RenderState::DepthTest, 1);
}
