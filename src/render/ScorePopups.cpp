// Score pop-ups with their multiplier badges, laid out flat on the 2-D space over the play
// view, and the wall-entry marks.
#include "render/ScorePopups.h"
#include <algorithm>
#include "core/Translation.h"
#include "render/Hud.h"
#include "render/Renderer.h"
#include "render/ScreenSpot.h"

namespace {
constexpr int kBadgeTexture = 7;
constexpr int kPopupLifetime = 40;
constexpr int kWallMarkLifetime = 15;
constexpr float W = 1024.0f, H = 768.0f;
// Room kept at the screen's edges and between neighbours.
constexpr float kEdge = 6.0f, kGap = 3.0f;
constexpr int kRounds = 12;

// The digits' scale on the 2-D space: the same at any distance, so a far pop-up reads as
// well as a near one; bigger for more points, swelling in and shrinking with age.
float TextScale(const ScorePopup& popup) { return std::clamp(0.5f * PopupScale(popup.baseScale, popup.age), 0.35f, 1.0f); }

// Measured in the font; where no font is loaded (no window), sized as the font would be,
// so the layout still keeps pop-ups apart.
void TextSize(const Renderer& renderer, const std::string& text, float scale, float& width, float& height) {
    renderer.MeasureText(0, text, scale, width, height);
    if (width <= 0.0f || height <= 0.0f) {
        width = 27.0f * scale * static_cast<float>(text.size());
        height = 36.0f * scale;
    }
}

std::string BadgeText(int multiplier) { return multiplier == 8 ? std::string(Tr("MAX")) : "x" + std::to_string(multiplier); }
float BadgeScale(float textScale) { return textScale * 0.6f; }

HudBox Shifted(const HudBox& box, float dx, float dy) { return {box.name, box.x0 + dx, box.y0 + dy, box.x1 + dx, box.y1 + dy}; }

// Moved the least that brings it inside the screen's edges.
HudBox InsideScreen(const HudBox& box) {
    float dx = 0.0f, dy = 0.0f;
    if (box.x0 < kEdge) dx = kEdge - box.x0;
    else if (box.x1 > W - kEdge) dx = W - kEdge - box.x1;
    if (box.y0 < kEdge) dy = kEdge - box.y0;
    else if (box.y1 > H - kEdge) dy = H - kEdge - box.y1;
    return Shifted(box, dx, dy);
}

bool FitsScreen(const HudBox& box) { return box.y0 >= kEdge - 0.01f && box.y1 <= H - kEdge + 0.01f; }

// The first rectangle it covers: a keep-out one, or an earlier shown pop-up (-1 - index).
const HudBox* FirstCovered(const HudBox& box, const std::vector<HudBox>& keepOut, const std::vector<PopupPlace>& placed,
                           int& placedIndex) {
    placedIndex = -1;
    for (const HudBox& k : keepOut)
        if (Overlap(box, k)) return &k;
    for (size_t i = 0; i < placed.size(); ++i)
        if (placed[i].shown && Overlap(box, placed[i].box)) {
            placedIndex = static_cast<int>(i);
            return &placed[i].box;
        }
    return nullptr;
}

// The place clear of everything, trying up first (or toward the middle from a keep-out
// rectangle), then down; false when neither way finds room within a few steps.
bool FindRoom(HudBox& box, const std::vector<HudBox>& keepOut, const std::vector<PopupPlace>& placed, int& blocker) {
    const HudBox start = InsideScreen(box);
    for (int firstWay : {1, -1}) {
        HudBox b = start;
        for (int round = 0; round < kRounds; ++round) {
            int placedIndex = -1;
            const HudBox* hit = FirstCovered(b, keepOut, placed, placedIndex);
            if (!hit) {
                box = b;
                return true;
            }
            if (round == 0 && placedIndex >= 0) blocker = placedIndex;
            int way = firstWay;
            // From a status bar, always toward the middle of the screen: the bars sit at the edges.
            if (placedIndex < 0) way = (hit->y0 + hit->y1) / 2.0f > H / 2.0f ? -1 : 1;
            b = way > 0 ? Shifted(b, 0.0f, hit->y1 + kGap - b.y0) : Shifted(b, 0.0f, hit->y0 - kGap - b.y1);
            if (!FitsScreen(b)) break;
        }
    }
    return false;
}

Vec3 Rising(const ScorePopup& popup) {
    return popup.position + Vec3(0.0f, static_cast<float>(popup.age + 25) * 0.075f, 0.0f);
}

// The digits with a black shadow down and right, then the badge after them.
void DrawPopup(Renderer& renderer, const ScorePopup& popup, const PopupPlace& place) {
    const int alpha = static_cast<int>(std::clamp(PopupOpacity(popup.age), 0.0f, 1.0f) * 255.0f);
    const float scale = TextScale(popup);
    const std::string text = std::to_string(place.shownValue);
    float w = 0.0f, h = 0.0f;
    TextSize(renderer, text, scale, w, h);
    const float baseline = place.box.y0 + 2.0f;
    renderer.DrawText(0, text, scale, place.box.x0 + 2.0f, baseline - 2.0f, alpha, 0, 0, 0);
    renderer.DrawText(0, text, scale, place.box.x0, baseline, alpha, 255, 255, 32);
    if (popup.multiplier < 2) return;
    const float x = place.box.x0 + w + kGap, size = place.box.y1 - place.box.y0;
    renderer.BindTexture(kBadgeTexture);
    renderer.DrawRect2D(x, place.box.y0, x + size * 1.4f, place.box.y1, static_cast<uint32_t>(alpha) << 24 | 0xFFFFFF,
                        0.5f);
    const std::string badge = BadgeText(popup.multiplier);
    float bw = 0.0f, bh = 0.0f;
    TextSize(renderer, badge, BadgeScale(scale), bw, bh);
    const float bx = x + (size * 1.4f - bw) / 2.0f, by = place.box.y0 + (size - bh) / 2.0f;
    renderer.DrawText(0, badge, BadgeScale(scale), bx + 1.0f, by - 1.0f, alpha, 0, 0, 0);
    renderer.DrawText(0, badge, BadgeScale(scale), bx, by, alpha, 255, 255, 32);
}
}  // namespace

std::vector<PopupPlace> LayOutPopups(const std::vector<PopupWish>& wishes, const std::vector<HudBox>& keepOut) {
    std::vector<PopupPlace> placed;
    placed.reserve(wishes.size());
    for (size_t i = 0; i < wishes.size(); ++i) {
        const PopupWish& wish = wishes[i];
        PopupPlace place;
        place.popup = static_cast<int>(i);
        place.shownValue = wish.value;
        place.box = {"popup", wish.anchorX - wish.width / 2.0f, wish.anchorY, wish.anchorX + wish.width / 2.0f,
                     wish.anchorY + wish.height};
        int blocker = -1;
        if (wish.onScreen && FindRoom(place.box, keepOut, placed, blocker)) {
            place.shown = true;
        } else if (wish.onScreen && blocker >= 0) {
            placed[blocker].shownValue += wish.value;
        }
        placed.push_back(place);
    }
    return placed;
}

HudBox HeadKeepOut(const ScreenSpot& head) {
    if (!head.onScreen) return {"head", 0, 0, 0, 0};
    const float r = std::max(head.radius, 8.0f);
    return {"head", head.x - 1.5f * r, head.y - r, head.x + 1.5f * r, head.y + 3.0f * r};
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
    for (auto it = scorePopups.begin(); it != scorePopups.end();) {
        if (!frozen) ++it->age;
        it = it->age >= kPopupLifetime ? scorePopups.erase(it) : it + 1;
    }
    // Oldest first: made in order, they keep it, so each keeps its place as younger ones come.
    const Camera& camera = renderer.camera;
    std::vector<PopupWish> wishes;
    wishes.reserve(scorePopups.size());
    for (const ScorePopup& popup : scorePopups) {
        PopupWish wish;
        wish.value = popup.value;
        // A pop-up made and drawn while paused is still at age 0; it waits unseen.
        const ScreenSpot spot = SphereOnScreen(Rising(popup), 1.0f, camera.view, renderer.projection, camera.nearClip,
                                               renderer.LayoutShareOfScreen());
        wish.onScreen = popup.age > 0 && spot.radius > 0.0f && spot.x > -W * 0.25f && spot.x < W * 1.25f &&
                        spot.y > -H * 0.25f && spot.y < H * 1.25f;
        const float scale = TextScale(popup);
        TextSize(renderer, popup.text, scale, wish.width, wish.height);
        if (popup.multiplier >= 2) wish.width += kGap + wish.height * 1.4f;
        wish.anchorX = spot.x;
        wish.anchorY = spot.y;
        wishes.push_back(wish);
    }
    placed = LayOutPopups(wishes, keepOut);
    renderer.Begin2D();
    renderer.ResetMaterial();
    for (const PopupPlace& place : placed)
        if (place.shown) DrawPopup(renderer, scorePopups[place.popup], place);
    renderer.Begin3D();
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
