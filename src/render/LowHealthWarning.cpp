/*
 * Decides from the run's health, stage and mode whether a warning is due, and draws it centred
 * under a given label. The box query and the drawing share one placement helper, so the reported
 * box and the drawn text agree. The box query does not test whether the warning is showing.
 */
#include "render/LowHealthWarning.h"
#include <cmath>
#include "core/Translation.h"
#include "render/Renderer.h"
#include "render/TextPlate.h"
#include "rules/StageTable.h"

namespace {
constexpr float W = 1024.0f;
constexpr float kScale = 0.5f;
const char* Text() { return Tr("Low Health!"); }

void Place(const Renderer& renderer, float labelBaseline, float& x, float& baseline) {
    float w = 0.0f, h = 0.0f;
    renderer.MeasureText(0, Text(), kScale, w, h);
    // Y grows upward, so going below the label subtracts: label 700 and text height 30 give
    // baseline 650.
    x = (W - w) / 2.0f;
    baseline = labelBaseline - h - 20.0f;
}
}  // namespace

bool LowHealthShown(const StageRun& run) {
    const int health = run.stats.health.value;
    // Shows at health 1 and 2; at 0 it is hidden.
    return health > 0 && health <= kLowHealth && IsMainOrChallengeStage(run.stage) &&
           (run.mode == StageRun::Playing || run.mode == StageRun::Paused);
}

HudBox LowHealthBox(const Renderer& renderer, float healthLabelBaseline) {
    float x = 0.0f, baseline = 0.0f;
    Place(renderer, healthLabelBaseline, x, baseline);
    HudBox box = TextPlateBox(renderer, Text(), kScale, x, baseline);
    box.name = "low health";
    return box;
}

void DrawLowHealthWarning(Renderer& renderer, const StageRun& run, float healthLabelBaseline, int alpha, bool gentle) {
    if (!LowHealthShown(run)) return;
    // About one throb a second, never below two thirds strength.
    const float throb = gentle ? 1.0f : 0.83f + 0.17f * std::cos(static_cast<float>(run.stageFrames) * 0.21f);
    float x = 0.0f, baseline = 0.0f;
    Place(renderer, healthLabelBaseline, x, baseline);
    // An alpha of 255 swings between about 168 and 255.
    DrawPlatedText(renderer, Text(), kScale, x, baseline, static_cast<int>(static_cast<float>(alpha) * throb),
                   TextColour{255, 120, 60});
}
