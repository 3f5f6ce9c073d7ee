// The playback bar and its texts in the 1024 x 768 2-D space with y up.
#include "frontend/PlaybackBar.h"
#include <algorithm>
#include <string>
#include "render/Renderer.h"

namespace {
constexpr float kWidth = 1024.0f;

float TextWidth(const Renderer& renderer, const std::string& text, float scale) {
    float width = 0.0f, height = 0.0f;
    renderer.MeasureText(0, text, scale, width, height);
    return width;
}
}  // namespace

void PlaybackBar::Draw(Renderer& renderer) const {
    renderer.ResetMaterial();
    renderer.DrawRect2D(0.0f, 0.0f, kWidth, 6.0f, 0xA0404040u, 0.5f);
    renderer.DrawRect2D(0.0f, 0.0f, kWidth * std::clamp(progress, 0.0f, 1.0f), 6.0f, 0xFF60A0FFu, 0.5f);
    const std::string keys =
        "Space: pause   Enter: one frame   Up/Down: speed   Left/Right: 10 s   Escape: back";
    renderer.DrawText(0, keys, 0.26f, 10.0f, 12.0f, 200, 200, 200, 200);
    const std::string state = ended ? "" : jumping ? "..." : paused ? "Paused" : speed;
    if (!state.empty())
        renderer.DrawText(0, state, 0.4f, kWidth - 10.0f - TextWidth(renderer, state, 0.4f), 12.0f, 255, 255, 255, 255);
    if (!ended) return;
    const std::string verdict = asRecorded ? "The replay ended as recorded" : "The replay did not end as recorded";
    const float scale = 0.6f;
    const float x = (kWidth - TextWidth(renderer, verdict, scale)) * 0.5f;
    renderer.ResetMaterial();
    renderer.DrawRect2D(0.0f, 330.0f, kWidth, 440.0f, 0xB0000000u, 0.5f);
    renderer.DrawText(0, verdict, scale, x, 390.0f, 255, asRecorded ? 120 : 255, asRecorded ? 230 : 90,
                      asRecorded ? 120 : 90);
    const std::string back = "Escape: back to the list";
    renderer.DrawText(0, back, 0.36f, (kWidth - TextWidth(renderer, back, 0.36f)) * 0.5f, 345.0f, 255, 200, 200,
                      200);
}
