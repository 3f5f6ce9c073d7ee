// Score pop-ups with their multiplier badges, and the wall-entry marks.
#include "render/ScorePopups.h"
#include <algorithm>
#include "render/Renderer.h"

namespace {
constexpr int kBadgeTexture = 7;
constexpr int kPopupLifetime = 40;
constexpr int kWallMarkLifetime = 15;

const Glyph& GlyphOf(const Renderer& renderer, int font, char c) {
    return renderer.fonts.fonts[font].glyphs[static_cast<unsigned char>(c) & 127];
}

// The digits, a black shadow just to the viewer's right of each, left to right.
void DrawPopupText(Renderer& renderer, const ScorePopup& popup, float opacity) {
    const Camera& camera = renderer.camera;
    const Vec3 left = Normalize(camera.side);
    const float halfWidth = static_cast<float>(GlyphOf(renderer, 0, '0').advance) * 0.02f *
                            static_cast<float>(popup.text.size()) * 0.5f;
    const float scale = PopupScale(popup.baseScale, popup.age);
    Vec3 pen = popup.position + left * halfWidth + Vec3(0.0f, static_cast<float>(popup.age + 25) * 0.075f, 0.0f);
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
void DrawBadge(Renderer& renderer, const ScorePopup& popup, float opacity) {
    const Camera& camera = renderer.camera;
    const int n = popup.age;
    const float bump = n < 5 ? static_cast<float>(n) : n < 10 ? static_cast<float>(10 - n) : 0.0f;
    const float badgeScale = 1.6f + 0.25f * bump;
    const float letterScale = 0.85f + 0.25f * bump;
    const Vec3 left = Normalize(camera.side);
    const Vec3 badge = popup.position - Normalize(camera.forward) * 2.0f;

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

void ScorePopupList::DrawScorePopups(Renderer& renderer, bool frozen) {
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
            DrawPopupText(renderer, *it, opacity);
            if (it->multiplier >= 2) DrawBadge(renderer, *it, opacity);
        }
        ++it;
    }
}

void WallMarkList::AddWallMark(const Vec3& position, int wall) { wallMarks.push_back(WallMark{position, wall, 0}); }

void WallMarkList::DrawWallMarks(Renderer& renderer) {
    renderer.ResetMaterial();
    renderer.SetMaterialColor(Rgba{0, 0, 0, 1});
    renderer.device.SetTransform(TransformKind::World, Matrix4::Identity());
    for (auto it = wallMarks.begin(); it != wallMarks.end();) {
        if (++it->age > kWallMarkLifetime) {
            it = wallMarks.erase(it);
            continue;
        }
        const float h = 9.0f * WallMarkOpening(it->age);
        const float x = it->position.x, y = it->position.y, z = it->position.z;
        Vec3 v[4];
        switch (it->wall) {
        case 1: v[0] = {x + 0.2f, y - 9, z - 6}, v[1] = {x + 0.2f, y + h, z - 6}, v[2] = {x + 0.2f, y - 9, z + 6},
                v[3] = {x + 0.2f, y + h, z + 6}; break;
        case 2: v[0] = {x - 0.2f, y - 9, z - 6}, v[1] = {x - 0.2f, y - 9, z + 6}, v[2] = {x - 0.2f, y + h, z - 6},
                v[3] = {x - 0.2f, y + h, z + 6}; break;
        case 3: v[0] = {x - 6, y - 9, z + 0.2f}, v[1] = {x + 6, y - 9, z + 0.2f}, v[2] = {x - 6, y + h, z + 0.2f},
                v[3] = {x + 6, y + h, z + 0.2f}; break;
        default: v[0] = {x - 6, y - 9, z - 0.2f}, v[1] = {x - 6, y + h, z - 0.2f}, v[2] = {x + 6, y - 9, z - 0.2f},
                 v[3] = {x + 6, y + h, z - 0.2f}; break;
        }
        WorldVertex strip[4];
        for (int i = 0; i < 4; ++i) strip[i] = WorldVertex{v[i].x, v[i].y, v[i].z, 1, 0, 0, 0, 0};
        renderer.device.DrawPrimitiveFromMemory(Primitive::TriangleStrip, 2, strip, sizeof(WorldVertex));
        ++it;
    }
}
