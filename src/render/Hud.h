// What the player reads over the 3-D view: the status bars during play (score, pending
// points, health pips, clock, enemy counters, bonus banners), the panel that introduces a
// stage, and the two tally screens. Everything is read from the run each frame; only the
// pulses and the counters' fade live here, advancing as their screens are drawn.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "rules/StageRun.h"
#include "rules/Tally.h"

class Renderer;

// What the status bars and stage screens read each frame, and where their clicks go.
struct HudView {
    Renderer& renderer;
    const StageRun& run;
    const TallyState& tally;
    // The stage intro panel's fade, 0..15.
    int introCounter = 0;
    std::function<void(int)> playSound;
};

struct PipLayout {
    float centreX = 0.0f, centreY = 0.0f, halfSize = 0.0f;
    int red = 0, green = 0, blue = 0;
};

// Where a bonus banner stands: its bottom edge rises into place, then it fades out.
struct BannerPlacement {
    float bottom = 0.0f;
    int alpha = 0;
};

class Hud {
public:
    void DrawStatusBars(const HudView& view);
    void DrawStageIntro(const HudView& view);
    void DrawStageTally(const HudView& view);
    void DrawBonusTally(const HudView& view);
    // A coloured panel with a black frame and its two captions; nothing at alpha 0.
    void DrawPanel(Renderer& renderer, float x, float y, float width, float height, float border, int alpha,
                   uint32_t rgb);

    // Advances the health pulse for n health points (only 1 to 3 throb).
    void StepHealthPulse(int health);
    // Moves the counters' fade one frame toward shown (1) or hidden (0).
    void StepCounterAlpha();
    void StepLabelPulse();

    float counterAlpha = 0.0f;
    int counterShown = 0;
    float healthPulse = 1.0f;
    bool healthPulseRising = true;
    float labelPulse = 0.0f;
    bool labelPulseRising = true;

private:
    void DrawPendingPoints(const HudView& view);
    void DrawScore(const HudView& view);
    void DrawEnemyCounter(const HudView& view, const char* label, int number, float baseline);
    void DrawBonusBanner(const HudView& view);
    void DrawChainValue(const HudView& view, int value, int framesLeft);
    void DrawHealth(const HudView& view);
    void DrawClock(const HudView& view);
    void DrawLabel(Renderer& renderer, int stage, int flag, float x, float stretch, int alpha);
};

// A rectangle of the 2-D space one element of the status bars covers, shadow included.
struct HudBox {
    std::string name;
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
};
// Every element the status bars show for the run as it stands (the pips at their largest
// throb, the counters and pending points as if shown), with the in-game hint strip along
// the top edge: nothing here may overlap anything else.
std::vector<HudBox> StatusBarBoxes(const Renderer& renderer, const StageRun& run);
bool Overlap(const HudBox& a, const HudBox& b);

// "m:ss" of the time left on a stage clock: 0:00 once it has run out.
std::string ClockText(int timeLimit, int frames);
// The stage's clock limit (main stages: par time); 0 for a stage without one.
int StageTimeValue(int stage);
// Pip i of n health points with the pulse's half size; pips from 7 on are blue.
PipLayout HealthPip(int i, int n, float pulse);
BannerPlacement BannerAt(int framesLeft);
// The lines of a stage's intro panel from the bottom up, and the line measured for its size.
std::vector<std::string> IntroLines(int stage);
int IntroReferenceLine(int stage);
// The label flag earned by a chip count (1, 2, 4, or 0 for none).
int LabelFlag(int chips);
// The bonus a finished bonus stage shows: what it pays.
std::string BonusTallyText(const StageRun& run);
