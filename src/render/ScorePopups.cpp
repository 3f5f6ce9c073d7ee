// Score pop-ups with their multiplier badges, and the wall-entry marks.
#include "render/ScorePopups.h"
#include <algorithm>
#include "render/Hud.h"
#include "render/Renderer.h"
#include "render/ScreenSpot.h"

namespace {
constexpr int kBadgeTexture = 7;
constexpr int kPopupLifetime = 40;
constexpr int kWallMarkLifetime = 15;

const Glyph& GlyphOf(const Renderer& renderer, int font, char c) {
    return renderer.fonts.GlyphOf(font, static_cast<unsigned char>(c));
}

// Where the digits start: left of the anchor by half their width, risen with age.
Vec3 TextStart(const Renderer& renderer, const ScorePopup& popup) {
    const float halfWidth = static_cast<float>(GlyphOf(renderer, 0, '0').advance) * 0.02f *
                            static_cast<float>(popup.text.size()) * 0.5f;
    return popup.position + Normalize(renderer.camera.side) * halfWidth +
           Vec3(0.0f, static_cast<float>(popup.age + 25) * 0.075f, 0.0f);
}

float TextLength(const Renderer& renderer, const ScorePopup& popup, float scale) {
    float length = 0.0f;
    for (char c : popup.text) length += static_cast<float>(GlyphOf(renderer, 0, c).advance) * 0.03f * scale;
    return length;
}

float BadgeScale(int age) {
    const float bump = age < 5 ? static_cast<float>(age) : age < 10 ? static_cast<float>(10 - age) : 0.0f;
    return 1.6f + 0.25f * bump;
}

// The billboards' up: the screen's up, in the world.
Vec3 ScreenUp(const Camera& camera) {
    const Matrix4& r = camera.inverseRotation;
    return Normalize(Vec3(r.m[1][0], r.m[1][1], r.m[1][2]));
}

// What moves a pop-up, its badge included, clear of the keep-out rectangles: a step along
// the screen's up at the pop-up's depth. Zero when it is clear or not in front of the eye.
Vec3 KeepOutLift(const Renderer& renderer, const ScorePopup& popup, const std::vector<HudBox>& keepOut) {
    if (keepOut.empty()) return Vec3();
    const Camera& camera = renderer.camera;
    const Vec3 left = Normalize(camera.side), up = ScreenUp(camera);
    const float scale = PopupScale(popup.baseScale, popup.age);
    const Vec3 start = TextStart(renderer, popup), end = start - left * TextLength(renderer, popup, scale);
    struct Square {
        Vec3 centre;
        float half;
    };
    std::vector<Square> squares = {{start, scale}, {end, scale}};
    if (popup.multiplier >= 2) {
        const float b = BadgeScale(popup.age);
        squares.push_back({popup.position - Normalize(camera.forward) * 2.0f - Vec3(0.0f, b * 0.5f, 0.0f), b});
    }
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f, depth = 0.0f;
    for (const Square& square : squares)
        for (float i : {-1.0f, 1.0f})
            for (float j : {-1.0f, 1.0f}) {
                const Vec3 corner = square.centre + left * (i * square.half) + up * (j * square.half);
                const ScreenSpot spot = SphereOnScreen(corner, 1.0f, camera.view, renderer.projection,
                                                                camera.nearClip, renderer.LayoutShareOfScreen());
                if (spot.radius <= 0.0f) return Vec3();  // behind the eye
                x0 = std::min(x0, spot.x), x1 = std::max(x1, spot.x);
                y0 = std::min(y0, spot.y), y1 = std::max(y1, spot.y);
                depth = std::max(depth, 1.0f / spot.radius);  // world units per 2-D unit
            }
    const float shift = ClearingShift(x0, y0, x1, y1, keepOut);
    return shift == 0.0f ? Vec3() : up * (shift * depth);
}

// The digits, a black shadow just to the viewer's right of each, left to right.
void DrawPopupText(Renderer& renderer, const ScorePopup& popup, float opacity, const Vec3& lift) {
    const Camera& camera = renderer.camera;
    const Vec3 left = Normalize(camera.side);
    const float scale = PopupScale(popup.baseScale, popup.age);
    Vec3 pen = TextStart(renderer, popup) + lift;
    for (char c : popup.text) {
        const Glyph& glyph = GlyphOf(renderer, 0, c);
        renderer.BindTexture(glyph.texture);
        renderer.SetMaterialColor(Rgba{0, 0, 0, opacity});
        renderer.DrawBillboardScaled(pen - left * 0.2f, scale, 0.0f);
        renderer.SetMaterialColor(Rgba{1, 1, 0, opacity});
        renderer.DrawBillboardScaled(pen, scale, 0.0f);
        pen -= left * (static_cast<float>(glyph.advance) * 0.03f * scale);
    }
}

// The multiplier on its badge, anchored at the pop-up's point two units toward the viewer;
// it pops up to frame 5 and settles by frame 10.
void DrawBadge(Renderer& renderer, const ScorePopup& popup, float opacity, const Vec3& lift) {
    const Camera& camera = renderer.camera;
    const float badgeScale = BadgeScale(popup.age);
    const float letterScale = badgeScale - 0.75f;
    const Vec3 left = Normalize(camera.side);
    const Vec3 badge = popup.position - Normalize(camera.forward) * 2.0f + lift;

    renderer.BindTexture(kBadgeTexture);
    renderer.SetMaterialColor(Rgba{1, 1, 1, opacity});
    renderer.DrawBillboardScaled(badge - Vec3(0.0f, badgeScale * 0.5f, 0.0f), badgeScale, 0.0f);

    const bool max = popup.multiplier == 8;
    const std::string text = max ? "MAX" : std::to_string(popup.multiplier);
    const float widthFactor = max ? 3.5f : 1.0f;
    const Vec3 step = left * (static_cast<float>(GlyphOf(renderer, 2, 'M').advance) * 0.05f * letterScale);
    Vec3 pen = badge - left * (badgeScale * 0.5f) - Vec3(0.0f, 0.35f, 0.0f) + step * (widthFactor * 0.4f);
    for (char c : text) {
        renderer.BindTexture(GlyphOf(renderer, 2, c).texture);
        renderer.SetMaterialColor(Rgba{0, 0, 0, opacity});
        renderer.DrawBillboardScaled(pen - left * 0.1f, letterScale, 0.0f);
        renderer.SetMaterialColor(Rgba{1, 1, 0, opacity});
        renderer.DrawBillboardScaled(pen, letterScale, 0.0f);
        pen -= step;
    }
}
}  // namespace

float ClearingShift(float x0, float y0, float x1, float y1, const std::vector<HudBox>& keepOut) {
    constexpr float kMiddle = 384.0f, kMargin = 4.0f;
    float shift = 0.0f;
    // A box cleared may push the pop-up into the next one on the same side (the pips, then
    // their label): a few rounds settle it.
    for (int round = 0; round < 4; ++round) {
        bool moved = false;
        for (const HudBox& box : keepOut) {
            if (!(x0 < box.x1 && box.x0 < x1 && y0 + shift < box.y1 && box.y0 < y1 + shift)) continue;
            const bool above = (box.y0 + box.y1) / 2.0f > kMiddle;
            shift += above ? box.y0 - kMargin - (y1 + shift) : box.y1 + kMargin - (y0 + shift);
            moved = true;
        }
        if (!moved) break;
    }
    return shift;
}

float PopupOpacity(int age) {
    if (age < 5) return 1.0f - 1.0f / static_cast<float>(age);
    if (age > 28) return 1.0f - 1.0f / static_cast<float>(kPopupLifetime - age);
    return 1.0f;
}

float PopupScale(float baseScale, int age) {
    const float k = age < 5 ? static_cast<float>(5 - age) * 0.2f : static_cast<float>(age) * 0.025f;
    return baseScale + 0.5f - baseScale * k;
}

float WallMarkOpening(int age) {
    if (age < 3) return static_cast<float>(age) / 3.0f;
    if (age > 12) return 1.0f - static_cast<float>(age - 12) / 3.0f;
    return 1.0f;
}

void ScorePopupList::AddScorePopup(const Vec3& position, int points, int multiplier) {
    ScorePopup popup;
    popup.value = points * multiplier;
    popup.text = std::to_string(popup.value);
    popup.position = position;
    popup.baseScale = static_cast<float>(popup.value) * 0.001f + 0.5f;
    popup.multiplier = multiplier;
    scorePopups.push_back(popup);
}

void ScorePopupList::DrawScorePopups(Renderer& renderer, bool frozen, const std::vector<HudBox>& keepOut) {
    renderer.ResetMaterial();
    renderer.BindShape(Quad1);
    const Vec3 eye = renderer.camera.eye;
    std::stable_sort(scorePopups.begin(), scorePopups.end(), [&eye](const ScorePopup& a, const ScorePopup& b) {
        return LengthSquared(a.position - eye) > LengthSquared(b.position - eye);
    });
    for (auto it = scorePopups.begin(); it != scorePopups.end();) {
        if (!frozen) ++it->age;
        // A pop-up made and drawn while paused is still at age 0; it waits unseen.
        if (it->age >= kPopupLifetime) {
            it = scorePopups.erase(it);
            continue;
        }
        if (it->age > 0) {
            const float opacity = PopupOpacity(it->age);
            const Vec3 lift = KeepOutLift(renderer, *it, keepOut);
            DrawPopupText(renderer, *it, opacity, lift);
            if (it->multiplier >= 2) DrawBadge(renderer, *it, opacity, lift);
        }
        ++it;
    }
}

void WallMarkList::AddWallMark(const Vec3& position, int wall) { wallMarks.push_back(WallMark{position, wall, 0}); }

void WallMarkList::DrawWallMarks(Renderer& renderer, float wallTop) {
    renderer.ResetMaterial();
    renderer.SetMaterialColor(Rgba{0, 0, 0, 1});
    renderer.device.SetTransform(TransformKind::World, Matrix4::Identity());
    for (auto it = wallMarks.begin(); it != wallMarks.end();) {
        if (++it->age > kWallMarkLifetime) {
            it = wallMarks.erase(it);
            continue;
        }
        const float x = it->position.x, z = it->position.z;
        const float top = std::min(it->position.y + 9.0f * WallMarkOpening(it->age), wallTop);
        const float low = std::min(it->position.y - 9.0f, top);
        if (low >= top) {
            ++it;
            continue;
        }
        Vec3 v[4];
        switch (it->wall) {
        case 1: v[0] = {x + 0.2f, low, z - 6}, v[1] = {x + 0.2f, top, z - 6}, v[2] = {x + 0.2f, low, z + 6},
                v[3] = {x + 0.2f, top, z + 6}; break;
        case 2: v[0] = {x - 0.2f, low, z - 6}, v[1] = {x - 0.2f, low, z + 6}, v[2] = {x - 0.2f, top, z - 6},
                v[3] = {x - 0.2f, top, z + 6}; break;
        case 3: v[0] = {x - 6, low, z + 0.2f}, v[1] = {x + 6, low, z + 0.2f}, v[2] = {x - 6, top, z + 0.2f},
                v[3] = {x + 6, top, z + 0.2f}; break;
        default: v[0] = {x - 6, low, z - 0.2f}, v[1] = {x - 6, top, z - 0.2f}, v[2] = {x + 6, low, z - 0.2f},
                 v[3] = {x + 6, top, z - 0.2f}; break;
        }
        WorldVertex strip[4];
        for (int i = 0; i < 4; ++i) strip[i] = WorldVertex{v[i].x, v[i].y, v[i].z, 1, 0, 0, 0, 0};
        renderer.device.DrawPrimitiveFromMemory(Primitive::TriangleStrip, 2, strip, sizeof(WorldVertex));
        ++it;
    }
}
