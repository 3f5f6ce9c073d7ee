// What the player reads over the 3-D view: the status bars during play (score, pending
// points, health pips, clock, enemy counters, bonus banners), the panel that introduces a
// stage, and the two tally screens. Everything is read from the run each frame; only the
// pulses and the counters' fade live here, advancing as their screens are drawn.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "core/ControlWords.h"
#include "render/EscapeBanner.h"
#include "render/ScreenSpot.h"
#include "rules/StageRun.h"
#include "rules/Tally.h"

class Renderer;

// The hint strips along the top edge: high enough for their text to read in a small window.
// The status bars hang below them.
constexpr float kHintStripHeight = 30.0f;
constexpr float kHintTextScale = 0.45f;

// What the status bars and stage screens read each frame, and where their clicks go.
struct HudView {
    Renderer& renderer;
    const StageRun& run;
    const TallyState& tally;
    // The stage intro panel's fade, 0..15.
    int introCounter = 0;
    // The player's head as seen on screen; the elements it is behind fade.
    ScreenSpot head;
    // The controls the intro names.
    ControlWords controls;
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

// Where a bonus banner stands once in place: centred, unless the score and the pending
// points reach under it, then moved right of them and shrunk if the clock leaves too little
// room. The chain banner's number is centred in the window the picture leaves for it.
struct BannerLayout {
    float left = 0.0f, bottom = 0.0f, scale = 1.0f, width = 0.0f, height = 0.0f;
    float numberX = 0.0f;  // centre of the chain number
    float windowBottom = 0.0f, windowTop = 0.0f, windowHalfWidth = 0.0f;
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
    // Frames a prompt has been pulsing on a screen that waits without the tally's own count.
    int promptPulse = 0;
    EscapeBanner escapeBanner;

    // How strongly a status-bar element (by its name in StatusBarBoxes) is drawn: a third
    // while the player's head, the ring at the feet or a goal arrow is behind it on screen,
    // full otherwise.
    float Strength(const std::string& element) const;
    // One frame of every element's fade toward what the places of those kept in sight ask for.
    void StepStrengths(const std::vector<HudBox>& boxes, const std::vector<ScreenSpot>& kept);

private:
    void DrawPendingPoints(const HudView& view);
    void DrawScore(const HudView& view);
    void DrawEnemyCounter(const HudView& view, const char* label, int number, float baseline);
    void DrawBonusBanner(const HudView& view);
    void DrawChainValue(const HudView& view, const BannerLayout& layout, int value, int framesLeft);
    void DrawHealth(const HudView& view);
    void DrawClock(const HudView& view);
    void DrawLabel(Renderer& renderer, int stage, int flag, float x, float stretch, int alpha);
    void DrawPrompt(Renderer& renderer, int pulse);
    int Faded(const char* element, int alpha) const;

    std::map<std::string, float> strengths;
};

// Every element the status bars show for the run as it stands (the pips at their largest
// throb, the counters, the pending points and the chain banner with its number's window as
// if shown), with the in-game hint strip along the top edge: nothing here may overlap
// anything else.
std::vector<HudBox> StatusBarBoxes(const Renderer& renderer, const StageRun& run);
bool Overlap(const HudBox& a, const HudBox& b);
// Only those of them on screen now: the pending points while there are any, the banner while
// one is queued, the hint strip while it shows.
std::vector<HudBox> ShownStatusBarBoxes(const Renderer& renderer, const StageRun& run, bool hintShown);
// Whether a sphere seen on screen reaches into a box.
bool HeadBehind(const HudBox& box, const ScreenSpot& spot);

// The height of the row a panel keeps free inside its frame for each caption.
float PanelCaptionRoom(const Renderer& renderer);
// Where a stage's intro panel stands, for its lines (IntroLines).
HudBox IntroPanelBox(const Renderer& renderer, int stage, const std::vector<std::string>& lines);
BannerLayout PlaceBanner(const Renderer& renderer, const StageRun& run, int kind);
// The chain number's scale, kept small enough to stay inside its window.
float ChainNumberScale(const Renderer& renderer, const BannerLayout& layout, const std::string& text, float scale);

// "m:ss" of the time left on a stage clock: 0:00 once it has run out.
std::string ClockText(int timeLimit, int frames);
// The stage's clock limit (main stages: par time); 0 for a stage without one.
int StageTimeValue(int stage);
// Pip i of n health points with the pulse's half size; pips from 7 on are blue.
PipLayout HealthPip(int i, int n, float pulse);
BannerPlacement BannerAt(int framesLeft);
// The bonus event whose banner the status bars show for the run as it stands, if any.
const BonusEvent* ShownBanner(const StageRun& run);
// The number a chain banner shows while it counts up to the chain's value.
int ChainCountShown(int value, int framesLeft);
// The lines of a stage's intro panel from the bottom up, naming the controls as `words` has
// them, and the line measured for its size.
std::vector<std::string> IntroLines(int stage, const ControlWords& words);
int IntroReferenceLine(int stage);
// The label flag earned by a chip count (1, 2, 4, or 0 for none).
int LabelFlag(int chips);
// The bonus a finished bonus stage shows: what it pays.
std::string BonusTallyText(const StageRun& run);
// The line under it that says what the figure counts ("Longest chain 12 x 2000"); empty
// where the stage's goal says it already.
std::string BonusTallyCounts(const StageRun& run);
