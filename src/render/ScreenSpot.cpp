// The 3-D view fills the screen during play, so clip space maps onto the 2-D space by the
// share of the screen that space takes.
#include "render/ScreenSpot.h"
#include <cmath>

namespace {
constexpr float kWidth = 1024.0f, kHeight = 768.0f;
}

ScreenSpot SphereOnScreen(const Vec3& centre, float radius, const Matrix4& view, const Matrix4& projection,
                          float nearClip, LayoutShare share) {
    ScreenSpot spot;
    const Vec3 v = TransformPoint(centre, view);
    if (v.z <= nearClip) return spot;
    const float nx = v.x * projection.m[0][0] / v.z, ny = v.y * projection.m[1][1] / v.z;
    spot.x = (nx / share.x + 1.0f) * 0.5f * kWidth;
    spot.y = (ny / share.y + 1.0f) * 0.5f * kHeight;
    spot.radius = radius * projection.m[1][1] / v.z * 0.5f * kHeight / share.y;
    spot.onScreen = std::fabs(nx) <= 1.0f && std::fabs(ny) <= 1.0f;
    return spot;
}
