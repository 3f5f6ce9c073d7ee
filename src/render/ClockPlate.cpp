/*
 * Lays out two right-aligned plates, the clock's digits and a caption over them, and either
 * returns their boxes or draws them. Boxes and drawing share the same placement helpers, so a box
 * matches what is drawn for the same run and floor. The digits are placed first, from their
 * measured width, because the caption's height depends on the top of their box.
 */
#include "render/ClockPlate.h"
#include <algorithm>
#include "core/Translation.h"
#include "render/Hud.h"
#include "render/Renderer.h"
#include "render/TextPlate.h"
#include "rules/StageTable.h"

namespace {
constexpr float W = 1024.0f;
constexpr float kDigitScale = 0.8f, kCaptionScale = 0.4f;
constexpr float kBaseline = 15.0f, kRight = 15.0f;

std::string Digits(const StageRun& run) { return ClockText(StageTimeValue(run.stage), run.stageFrames); }

// The wider the text, the further left it starts, so its right end stays put: a text 200 wide
// starts at 1024 - 200 - 15 = 809.
float DigitsLeft(const Renderer& renderer, const std::string& text) {
    float w = 0.0f, h = 0.0f;
    renderer.MeasureText(0, text, kDigitScale, w, h);
    return W - w - kRight;
}

// Right-aligned with the digits, on top of their plate.
void CaptionPlace(const Renderer& renderer, const StageRun& run, float floor, float& x, float& baseline) {
    const HudBox digits = ClockPlateBox(renderer, run);
    float w = 0.0f, h = 0.0f;
    renderer.MeasureText(0, ClockCaption(run.stage), kCaptionScale, w, h);
    x = W - w - kRight;
    // Whichever reaches higher, the digits' plate or `floor`, carries the caption: with y1 60,
    // floor 70 and h 20 the baseline is 70 + 4.4 + 8 = 82.4.
    baseline = std::max(digits.y1, floor) + 0.22f * h + 8.0f;
}
}  // namespace

const char* ClockCaption(int stage) { return IsMainOrChallengeStage(stage) ? Tr("Time Bonus") : Tr("Time Left"); }

HudBox ClockPlateBox(const Renderer& renderer, const StageRun& run) {
    const std::string text = Digits(run);
    HudBox box = TextPlateBox(renderer, text, kDigitScale, DigitsLeft(renderer, text), kBaseline);
    box.name = "clock";
    return box;
}

HudBox ClockCaptionBox(const Renderer& renderer, const StageRun& run, float floor) {
    float x = 0.0f, baseline = 0.0f;
    CaptionPlace(renderer, run, floor, x, baseline);
    HudBox box = TextPlateBox(renderer, ClockCaption(run.stage), kCaptionScale, x, baseline);
    box.name = "clock caption";
    return box;
}

void DrawClockPlate(Renderer& renderer, const StageRun& run, float floor, int alpha) {
    const std::string text = Digits(run);
    DrawPlatedText(renderer, text, kDigitScale, DigitsLeft(renderer, text), kBaseline, alpha, TextColour{255, 238, 200});
    float x = 0.0f, baseline = 0.0f;
    CaptionPlace(renderer, run, floor, x, baseline);
    DrawPlatedText(renderer, ClockCaption(run.stage), kCaptionScale, x, baseline, alpha, TextColour{255, 255, 255});
}
