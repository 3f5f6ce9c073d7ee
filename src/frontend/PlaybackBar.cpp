// The playback band's layout, in the renderer's band units with y up: the progress bar
// along its top edge, one line of text under it.
#include "frontend/PlaybackBar.h"
#include <algorithm>
#include <string>
#include "core/Translation.h"
#include "render/Renderer.h"

namespace {
constexpr float kProgressHeight = 6.0f;
constexpr float kTextScale = 0.42f;
// The help line is smaller, to leave room for the speed beside it in a 4:3 window.
constexpr float kHelpScale = 0.36f;
constexpr float kMargin = 14.0f;
constexpr float kBaseline = 12.0f;

float TextWidth(const Renderer& renderer, const std::string& text, float scale) {
    float width = 0.0f, height = 0.0f;
    renderer.MeasureText(0, text, scale, width, height);
    return width;
}
}  // namespace

void PlaybackBar::Draw(Renderer& renderer) const {
    const float width = renderer.BeginBand2D();
    const float top = Renderer::kBandUnits;
    renderer.ResetMaterial();
    renderer.DrawRect2D(0.0f, 0.0f, width, top, 0xFF101014u, 0.5f);
    renderer.DrawRect2D(0.0f, top - kProgressHeight, width, top, 0xFF404040u, 0.5f);
    renderer.DrawRect2D(0.0f, top - kProgressHeight, width * std::clamp(progress, 0.0f, 1.0f), top, 0xFF60A0FFu, 0.5f);
    if (ended) {
        const std::string verdict = asRecorded ? Tr("The replay ended as recorded") : Tr("The replay did not end as recorded");
        renderer.DrawText(0, verdict, kTextScale, kMargin, kBaseline, 255, asRecorded ? 120 : 255,
                          asRecorded ? 230 : 90, asRecorded ? 120 : 90);
        const std::string back = Tr("Left: 10 s back   Escape: back to the list");
        renderer.DrawText(0, back, kHelpScale, width - kMargin - TextWidth(renderer, back, kHelpScale), kBaseline, 220,
                          200, 200, 200);
        return;
    }
    const std::string keys = Tr("Space: pause   Enter: one frame   Up/Down: speed   Left/Right: 10 s   Escape: back");
    renderer.DrawText(0, keys, kHelpScale, kMargin, kBaseline, 220, 200, 200, 200);
    const std::string state = jumping ? "..." : paused ? Tr("Paused") : Tr(speed);
    if (!state.empty())
        renderer.DrawText(0, state, kTextScale, width - kMargin - TextWidth(renderer, state, kTextScale), kBaseline,
                          255, 255, 255, 255);
}
