/*
 * Times and draws a two-line message for a won stage. Step advances a frame count while the win
 * lasts, and Draw derives the opacity and the title's size from that count. Drawing leaves the
 * count alone, so only Step moves the banner on.
 */
#include "render/EscapeBanner.h"
#include <algorithm>
#include "core/Translation.h"
#include "render/Renderer.h"
#include "render/TextPlate.h"
#include "rules/StageTable.h"

namespace {
constexpr float W = 1024.0f, H = 768.0f;
constexpr float kScale = 1.5f;
const char* Title() { return Tr("You Got Out!"); }
const char* Line() { return Tr("Stage Clear"); }
}  // namespace

bool EscapeBanner::Step(const StageRun& run) {
    // Only the stages won by climbing out: the bonus stages end on their own goals.
    const bool out = run.stageWon && run.mode == StageRun::StageTally && IsMainOrChallengeStage(run.stage);
    if (!out) {
        frames = 0;
        return false;
    }
    // Stops one past the last frame, where the opacity is 0, so the banner stays gone and Step
    // cannot return true again during the same win.
    if (frames <= kEscapeBannerFrames) ++frames;
    return frames == 1;
}

float EscapeBannerAlpha(int frame) {
    if (frame <= 0 || frame > kEscapeBannerFrames) return 0.0f;
    // Frame 1 gives 0.2 and frame 5 full opacity; the last frame still shows at 0.1.
    const float in = static_cast<float>(frame) / 5.0f, out = static_cast<float>(kEscapeBannerFrames - frame + 1) / 10.0f;
    return std::clamp(std::min(in, out), 0.0f, 1.0f);
}

// Lands big and settles in a few frames; gently, it only fades.
float EscapeBannerScale(int frame, bool gentle) {
    if (gentle || frame >= 8) return kScale;
    // Frame 1 gives 1.5 * 1.35 = 2.025, frame 7 gives 1.575.
    return kScale * (1.0f + 0.05f * static_cast<float>(8 - frame));
}

void EscapeBanner::Draw(Renderer& renderer, bool gentle) const {
    const int alpha = static_cast<int>(EscapeBannerAlpha(frames) * 255.0f);
    if (alpha <= 0) return;
    const float scale = EscapeBannerScale(frames, gentle);
    float w = 0.0f, h = 0.0f;
    // Measured at this frame's scale, so the title stays centred while it shrinks.
    renderer.MeasureText(0, Title(), scale, w, h);
    const float baseline = H * 0.58f;
    DrawPlatedText(renderer, Title(), scale, (W - w) / 2.0f, baseline, alpha, TextColour{255, 236, 64});
    float lw = 0.0f, lh = 0.0f;
    renderer.MeasureText(0, Line(), 0.6f, lw, lh);
    DrawPlatedText(renderer, Line(), 0.6f, (W - lw) / 2.0f, baseline - lh - 28.0f, alpha, TextColour{255, 255, 255});
}
