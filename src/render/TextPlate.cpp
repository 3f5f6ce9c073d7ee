/*
 * Layers text back to front, each draw covering the last: the plate sized by TextPlateBox, eight
 * black copies shifted around the position, then the coloured copy.
 */
#include "render/TextPlate.h"
#include "render/Renderer.h"

namespace {
constexpr float kPadding = 6.0f;
constexpr int kPlateAlpha = 150;
}  // namespace

HudBox TextPlateBox(const Renderer& renderer, const std::string& text, float scale, float x, float baseline) {
    float w = 0.0f, h = 0.0f;
    renderer.MeasureText(0, text, scale, w, h);
    // y grows upward, so 0.22 * h makes room below the baseline for descenders.
    return {"plate", x - kPadding, baseline - 0.22f * h - kPadding, x + w + kPadding, baseline + h + kPadding};
}

void DrawPlatedText(Renderer& renderer, const std::string& text, float scale, float x, float baseline, int alpha,
                    TextColour colour) {
    if (alpha <= 0) return;
    const HudBox plate = TextPlateBox(renderer, text, scale, x, baseline);
    renderer.ResetMaterial();
    // The plate fades with the text: alpha 255 gives 150, alpha 128 gives 75.
    renderer.DrawRect2D(plate.x0, plate.y0, plate.x1, plate.y1,
                        static_cast<uint32_t>(kPlateAlpha * alpha / 255) << 24 | 0x080810, 0.5f);
    // The outline's reach is 2.5 units at scale 1, 4 at scale 2.
    const float o = 1.0f + 1.5f * scale;
    const float offsets[8][2] = {{-o, 0}, {o, 0}, {0, -o}, {0, o}, {-o, -o}, {o, -o}, {-o, o}, {o, o}};
    for (const auto& d : offsets) renderer.DrawText(0, text, scale, x + d[0], baseline + d[1], alpha, 0, 0, 0);
    renderer.DrawText(0, text, scale, x, baseline, alpha, colour.red, colour.green, colour.blue);
}
