// The HUD and the stage screens, drawn in the fixed 1024 x 768 space with y up. Every
// text is shadowed: black first, offset down and right, then its colour.
#include "render/Hud.h"
#include <algorithm>
#include <cstdio>
#include "core/Translation.h"
#include "render/ClockPlate.h"
#include "render/LowHealthWarning.h"
#include "render/Renderer.h"
#include "rules/StageTable.h"

namespace {
constexpr float W = 1024.0f, H = 768.0f;
constexpr int kFullHealth = 7;
// The play hint strip along the top edge, and the pips' half size at their largest throb:
// the pips hang just below the strip and the "Health" label just below them.
constexpr float kPipLargestHalf = 23.0f * 1.3f;
constexpr float kPipCentreY = H - kHintStripHeight - 4.0f - kPipLargestHalf;

struct Colour {
    int r, g, b;
};
constexpr Colour kRed{255, 32, 32}, kGreen{32, 255, 32}, kYellow{255, 255, 32}, kBlack{0, 0, 0};

constexpr int kHealthTexture = 24, kClockTexture = 28, kMaxChainTexture = 29, kGaugeTopTexture = 30,
              kGaugeBottomTexture = 31, kChipTexture = 32;

uint32_t Argb(int alpha, int r, int g, int b) {
    return static_cast<uint32_t>(alpha & 255) << 24 | static_cast<uint32_t>(r & 255) << 16 |
           static_cast<uint32_t>(g & 255) << 8 | static_cast<uint32_t>(b & 255);
}

float Width(const Renderer& renderer, const std::string& text, float scale) {
    float w = 0, h = 0;
    renderer.MeasureText(0, text, scale, w, h);
    return w;
}
float Height(const Renderer& renderer, const std::string& text, float scale) {
    float w = 0, h = 0;
    renderer.MeasureText(0, text, scale, w, h);
    return h;
}
float Centred(const Renderer& renderer, const std::string& text, float scale) {
    return (W - Width(renderer, text, scale)) / 2.0f;
}

void Shadowed(Renderer& renderer, const std::string& text, float scale, float x, float y, float dx, float dy, int alpha,
              Colour colour) {
    renderer.DrawText(0, text, scale, x + dx, y - dy, alpha, 0, 0, 0);
    renderer.DrawText(0, text, scale, x, y, alpha, colour.r, colour.g, colour.b);
}

// A texture drawn from (x0, y0) to (x1, y1) in a colour.
void TexturedRect(Renderer& renderer, int slot, float x0, float y0, float x1, float y1, uint32_t argb) {
    renderer.BindTexture(slot);
    renderer.DrawRect2D(x0, y0, x1, y1, argb, 0.5f);
}

// Moves a pulse between its bounds, turning when it passes one and stopping on it.
void Swing(float& value, bool& rising, float low, float high, float step) {
    if (rising) {
        value += step;
        if (value > high) value = high, rising = false;
    } else {
        value -= step;
        if (value < low) value = low, rising = true;
    }
}

const int kBannerTextures[6] = {20, 21, 22, 23, 26, 27};
constexpr int kChainBanner = 1;
// The intro panel's captions: as small as a player can still read in a small window.
constexpr float kCaptionScale = 0.45f;
// Where a prompt's pulse starts on a screen that has just begun to wait: at full strength.
constexpr int kPromptShown = 30;
// The chain picture's window for the number, measured from the picture's bottom edge and
// centred 25 units left of the picture's centre (as the picture is drawn).
constexpr float kWindowBottom = 14.0f, kWindowTop = 110.0f, kWindowHalfWidth = 124.0f, kWindowShift = 25.0f;
// Status-bar elements fade to this while the player's head is behind them, quickly going
// and more slowly coming back, so that a head passing an edge does not make them flicker.
constexpr float kBehindStrength = 1.0f / 3.0f, kFadeOutStep = 0.15f, kFadeInStep = 0.05f;

// Bonus labels by stage group, flags 1, 2 and 4 top to bottom.
const int kLabelTextures[3][3] = {{42, 37, 41}, {43, 38, 40}, {45, 39, 44}};
int LabelGroup(int stage) {
    if (stage == 1 || stage == 4) return 0;
    if (stage == 2 || stage == 5) return 1;
    return 2;
}
int FlagIndex(int flag) { return flag == 1 ? 0 : flag == 2 ? 1 : 2; }
}  // namespace

// Layout helpers.

namespace {
// The score's digits start a little right of the label and its shadow.
float ScoreDigitsX(const Renderer& renderer) { return 10.0f + Width(renderer, Tr("Score"), 0.5f) + 14.0f; }

float PendingScale(int pot) { return static_cast<float>(std::min(pot, 100000)) * 0.00001f * 0.6f + 0.4f; }

// The pending points sit above the score, clear of its tallest digit and of their own shadow.
float PendingBaseline(const Renderer& renderer, int pot) {
    const float s = PendingScale(pot);
    const float h = Height(renderer, "+0123456789", s);
    return 10.0f + Height(renderer, "0123456789", 1.0f) + 8.0f + 3.0f * s + 0.3f * h;
}

float HealthLabelBaseline(const Renderer& renderer) {
    return kPipCentreY - kPipLargestHalf - 6.0f - Height(renderer, Tr("Health"), 0.5f) - 2.0f;
}

// How far a text reaches below its baseline: a share of its height when a letter hangs.
float Descent(const std::string& text, float height) {
    return text.find_first_of("gjpqy,") == std::string::npos ? 0.0f : 0.3f * height;
}

// A text's box from its baseline, with its shadow `dx` right and `dy` down (up when negative).
HudBox TextBox(const Renderer& renderer, const std::string& name, const std::string& text, float scale, float x,
               float y, float dx, float dy) {
    float w = 0, h = 0;
    renderer.MeasureText(0, text, scale, w, h);
    return HudBox{name, x + std::min(dx, 0.0f), y - Descent(text, h) - std::max(dy, 0.0f),
                  x + w + std::max(dx, 0.0f), y + h - std::min(dy, 0.0f)};
}

// The multiplier follows the pending points past their shadow.
float MultiplierX(const Renderer& renderer, const std::string& pending, float scale, float x) {
    return x + Width(renderer, pending, scale) + 3.0f * scale + 2.0f;
}

// The run's mode stands at the left on the row of the "Health" label, below the widest row
// of pips: the bottom middle is the bonus banners'.
float ChallengeBaseline(const Renderer& renderer) { return HealthLabelBaseline(renderer); }

bool ShowsCounter(int stage) { return stage >= 10 && stage <= 14; }

// The counter's label baseline: its number hangs below it, and both stay clear of the
// pending points at their largest.
float CounterBaseline(const Renderer& renderer, int stage) {
    const float usual = stage == 13 ? H * 0.125f : H * 0.175f;
    const float pendingTop = PendingBaseline(renderer, 100000) + Height(renderer, "+0123456789", 1.0f);
    return std::max(usual, pendingTop + Height(renderer, "0123456789", 2.0f) + 20.0f);
}

// The score with its label and the pending points with the multiplier above it, as if shown.
std::vector<HudBox> ScoreColumnBoxes(const Renderer& renderer, const StageRun& run) {
    std::vector<HudBox> boxes;
    boxes.push_back(TextBox(renderer, "score label", Tr("Score"), 0.5f, 10, 10, 2, 2));
    const std::string score = std::to_string(run.stats.displayedScore);
    boxes.push_back(TextBox(renderer, "score", score, 1.0f, ScoreDigitsX(renderer), 10, 3, 3));
    const int pot = std::max(run.stats.pot, 1);
    const float s = PendingScale(pot);
    const std::string pending = "+" + std::to_string(pot);
    const float pendingY = PendingBaseline(renderer, pot);
    boxes.push_back(TextBox(renderer, "pending", pending, s, ScoreDigitsX(renderer), pendingY, 3 * s, 3 * s));
    boxes.push_back(TextBox(renderer, "multiplier", "x" + std::to_string(run.stats.multiplier), s,
                            MultiplierX(renderer, pending, s, ScoreDigitsX(renderer)), pendingY, 3 * s, 3 * s));
    return boxes;
}

// The clock icon's left edge: the clock's text and icon stand right of it.
float ClockLeft(const Renderer& renderer, const StageRun& run) {
    const std::string clock = ClockText(StageTimeValue(run.stage), run.stageFrames);
    // Clear of the digits' plate.
    return W - (static_cast<float>(renderer.textures[kClockTexture].imageWidth) + Width(renderer, clock, 0.8f) + 28.0f);
}
}  // namespace

BannerLayout PlaceBanner(const Renderer& renderer, const StageRun& run, int kind) {
    BannerLayout layout;
    const TextureSlot& image = renderer.textures[kBannerTextures[std::clamp(kind, 0, 5)]];
    const float imageWidth = static_cast<float>(image.imageWidth);
    float roomLeft = 0.0f;
    for (const HudBox& box : ScoreColumnBoxes(renderer, run)) roomLeft = std::max(roomLeft, box.x1 + 8.0f);
    const float roomRight = ClockLeft(renderer, run) - 8.0f;
    layout.scale = imageWidth > 0.0f ? std::clamp((roomRight - roomLeft) / imageWidth, 0.25f, 1.0f) : 1.0f;
    layout.width = imageWidth * layout.scale;
    layout.height = static_cast<float>(image.imageHeight) * layout.scale;
    layout.left = std::min(std::max((W - layout.width) / 2.0f, roomLeft), roomRight - layout.width);
    layout.bottom = H * 0.025f;
    layout.numberX = layout.left + (imageWidth / 2.0f - kWindowShift) * layout.scale;
    layout.windowBottom = layout.bottom + kWindowBottom * layout.scale;
    layout.windowTop = layout.bottom + kWindowTop * layout.scale;
    layout.windowHalfWidth = kWindowHalfWidth * layout.scale;
    return layout;
}

float ChainNumberScale(const Renderer& renderer, const BannerLayout& layout, const std::string& text, float scale) {
    float w = 0, h = 0;
    renderer.MeasureText(0, text, 1.0f, w, h);
    // Room for the shadow and a margin inside the window's rounded corners.
    const float roomHigh = (layout.windowTop - layout.windowBottom) * 0.85f - 3.0f;
    const float roomWide = layout.windowHalfWidth * 2.0f * 0.85f - 3.0f;
    if (h > 0.0f) scale = std::min(scale, roomHigh / h);
    if (w > 0.0f) scale = std::min(scale, roomWide / w);
    return scale;
}

bool Overlap(const HudBox& a, const HudBox& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

bool HeadBehind(const HudBox& box, const ScreenSpot& spot) {
    if (!spot.onScreen) return false;
    const float nearestX = std::clamp(spot.x, box.x0, box.x1), nearestY = std::clamp(spot.y, box.y0, box.y1);
    const float dx = spot.x - nearestX, dy = spot.y - nearestY;
    return dx * dx + dy * dy <= spot.radius * spot.radius;
}

std::vector<HudBox> StatusBarBoxes(const Renderer& renderer, const StageRun& run) {
    std::vector<HudBox> boxes;
    boxes.push_back(HudBox{"hint strip", 0.0f, H - kHintStripHeight, W, H});
    for (const HudBox& box : ScoreColumnBoxes(renderer, run)) boxes.push_back(box);
    if (run.challengeRun)
        boxes.push_back(TextBox(renderer, "challenge", Tr("Challenge Mode"), 0.5f, 10, ChallengeBaseline(renderer), 2, 2));
    const int n = run.stats.health.value;
    if (n > 0) {
        const PipLayout first = HealthPip(0, n, 1.3f), last = HealthPip(n - 1, n, 1.3f);
        boxes.push_back(HudBox{"pips", first.centreX - first.halfSize, first.centreY - first.halfSize,
                               last.centreX + last.halfSize, last.centreY + last.halfSize});
        boxes.push_back(TextBox(renderer, "health label", Tr("Health"), 0.5f, Centred(renderer, Tr("Health"), 0.5f),
                                HealthLabelBaseline(renderer), 2, -2));
    }
    const TextureSlot& icon = renderer.textures[kClockTexture];
    const float left = ClockLeft(renderer, run);
    boxes.push_back(HudBox{"clock icon", left, 5.0f, left + static_cast<float>(icon.imageWidth),
                           static_cast<float>(icon.imageHeight) + 7.0f});
    boxes.push_back(ClockPlateBox(renderer, run));
    boxes.push_back(ClockCaptionBox(renderer, run, static_cast<float>(icon.imageHeight) + 7.0f));
    if (LowHealthShown(run)) boxes.push_back(LowHealthBox(renderer, HealthLabelBaseline(renderer)));
    if (!ShowsCounter(run.stage)) {
        // The chain banner is the largest; its number stays inside the window it leaves.
        const BannerLayout banner = PlaceBanner(renderer, run, kChainBanner);
        boxes.push_back(HudBox{"banner", banner.left, banner.bottom, banner.left + banner.width,
                               banner.bottom + banner.height});
        boxes.push_back(HudBox{"chain", banner.numberX - banner.windowHalfWidth, banner.windowBottom,
                               banner.numberX + banner.windowHalfWidth, banner.windowTop});
    }
    if (ShowsCounter(run.stage)) {
        const char* label = run.stage == 13 ? Tr("Enemies Defeated:") : Tr("Enemies Left:");
        const std::string number = std::to_string(run.stage == 13 ? run.knockdowns : run.enemiesLeft);
        const float baseline = CounterBaseline(renderer, run.stage);
        boxes.push_back(TextBox(renderer, "counter label", label, 0.8f, Centred(renderer, label, 0.8f), baseline, 3, 3));
        boxes.push_back(TextBox(renderer, "counter", number, 2.0f, Centred(renderer, number, 2.0f),
                                baseline - (Height(renderer, number, 2.0f) + 10.0f), 3, 3));
    }
    return boxes;
}

std::vector<HudBox> ShownStatusBarBoxes(const Renderer& renderer, const StageRun& run, bool hintShown) {
    std::vector<HudBox> boxes = StatusBarBoxes(renderer, run);
    const PlayerStats& stats = run.stats;
    const bool chainShown = !stats.bonusQueue.empty() && stats.bonusQueue.front().kind == ChainBonus;
    auto hidden = [&](const HudBox& box) {
        return (box.name == "hint strip" && !hintShown) || ((box.name == "pending" || box.name == "multiplier") && stats.pot == 0) ||
               (box.name == "banner" && stats.bonusQueue.empty()) || (box.name == "chain" && !chainShown);
    };
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(), hidden), boxes.end());
    return boxes;
}

int StageTimeValue(int stage) { return IsStageNumber(stage) ? StageSetupOf(stage).timeLimit : 0; }

std::string ClockText(int timeLimit, int frames) {
    const int seconds = std::max((timeLimit - frames) / 30, 0);
    char text[32];
    std::snprintf(text, sizeof text, seconds % 60 >= 10 ? "%d:%d" : "%d:0%d", seconds / 60, seconds % 60);
    return text;
}

PipLayout HealthPip(int i, int n, float pulse) {
    PipLayout pip;
    const float f = std::min(static_cast<float>(n) / kFullHealth, 1.0f);
    // A long row closes up so that it always fits across the screen.
    const float spacing = std::min(27.0f, (W - 40.0f) / static_cast<float>(std::max(n, 1)));
    const float shrink = spacing / 27.0f;
    pip.halfSize = pulse * 23.0f * shrink;
    pip.centreX = static_cast<float>(i) * spacing + (W / 2.0f - static_cast<float>(n) * spacing / 2.0f) + 14.0f * shrink;
    pip.centreY = kPipCentreY;
    const float t = 1.0f - static_cast<float>(i) / static_cast<float>(n);
    const int u = static_cast<int>(t * t * 128.0f + 127.0f);
    if (i < kFullHealth) {
        pip.red = static_cast<int>(static_cast<float>(u) * (1.0f - f));
        pip.green = static_cast<int>(static_cast<float>(u) * f);
    } else {
        pip.red = pip.green = 80, pip.blue = 255;
    }
    return pip;
}

BannerPlacement BannerAt(int framesLeft) {
    BannerPlacement placement;
    const float f = static_cast<float>(framesLeft);
    placement.bottom = framesLeft <= 80 ? H * 0.025f : H * 0.025f - (f * 15.0f - 1200.0f);
    placement.alpha = framesLeft >= 30 ? 255 : static_cast<int>(255.0f * (1.0f - 1.0f / f));
    return placement;
}

namespace {
// Stage 1's intro: the first of the controls' lines, above a gap, and the attack line.
constexpr size_t kIntroFirstControlLine = 4;
constexpr int kIntroAttackLine = 7;
}  // namespace

std::vector<std::string> IntroLines(int stage, const ControlWords& words) {
    const std::string stayAlive = Tr("Goal: Stay Alive For Higher Scores!");
    switch (stage) {
    case 1:
        // Under the goal, how it is reached and what losing means; above it, the controls.
        return {Tr("Health Is Full Again at the Start of Each Stage"),
                Tr("No Lives: When Your Health Runs Out, the Game Is Over"),
                Tr("Pile Up Boxes, Walk Into the Wall Under an Arrow"),
                Tr("Goal: Get Out of the Box!"),
                TrFormat("Press %s to Swing the Camera", {words.camera}),
                TrFormat("Press %s While Holding to Throw It at the Others", {words.attack}),
                TrFormat("Press %s Near an Enemy to Grab It", {words.grab}),
                TrFormat("Press %s to Attack", {words.attack}),
                Tr("[Double-Tap a Direction to Dash]"),
                TrFormat("Use %s to Move", {words.move})};
    case 7: return {stayAlive, Tr("Ka-Boom-Ba-Crash!")};
    case 8: return {stayAlive, Tr("Ka-Boom-Ba-Fodder-Crash!")};
    case 9: return {stayAlive, Tr("Ka-Boom-Ba-Danger-Crash!")};
    case 10: return {Tr("Goal: Defeat 15 enemies in 15 seconds"), Tr("Quick Vorpex 15")};
    case 11: return {Tr("Goal: Defeat 20 enemies in 20 seconds"), Tr("Quick Vorpex 20")};
    case 12: return {Tr("Goal: Defeat 30 enemies in 30 seconds"), Tr("Quick Vorpex 30")};
    // TRANSLATORS: one question on two lines, "How many enemies can" above the other.
    case 13: return {"", Tr("you defeat in 30 seconds?"), Tr("How many enemies can"), Tr("Frenzy!")};
    case 14: return {Tr("Goal: Stay Alive!"), Tr("Bomb-Head Brawl!")};
    case 15: return {Tr("Goal: Stay Alive!"), Tr("Vorpex Box Endurance Test")};
    default: return {};
    }
}

int IntroReferenceLine(int stage) {
    if (stage == 1) return kIntroAttackLine;
    if (stage == 13) return 1;
    if (stage == 15) return 1;
    return 0;
}

int LabelFlag(int chips) {
    if (chips >= 34) return 1;
    if (chips >= 27) return 2;
    if (chips >= 19) return 4;
    return 0;
}

std::string BonusTallyText(const StageRun& run) {
    return std::to_string(BonusStagePayout(run.stage, run.resultLevel, run.longestChain));
}

std::string BonusTallyCounts(const StageRun& run) {
    if (run.stage != 13) return "";
    const int chain = run.resultLevel > 0 ? run.longestChain : 0;
    return TrFormat("Longest chain %s x %s", {std::to_string(chain), std::to_string(kFrenzyPointsPerChain)});
}

// State that advances as it is drawn.

void Hud::StepHealthPulse(int health) {
    switch (health) {
    case 1: Swing(healthPulse, healthPulseRising, 0.8f, 1.3f, 0.1f); break;
    case 2: Swing(healthPulse, healthPulseRising, 0.8f, 1.2f, 0.075f); break;
    case 3: Swing(healthPulse, healthPulseRising, 0.9f, 1.1f, 0.03f); break;
    default: healthPulse = 1.0f; break;
    }
}

void Hud::StepCounterAlpha() {
    if (counterShown == 1) {
        counterAlpha += 0.03333f;
        if (counterAlpha >= 0.97777f) counterAlpha = 1.0f;
    } else if (counterShown == 0) {
        counterAlpha -= 0.03333f;
        if (counterAlpha <= 0.03333f) counterAlpha = 0.0f;
    }
}

void Hud::StepLabelPulse() { Swing(labelPulse, labelPulseRising, 0.0f, 1.2f, 0.05f); }

float Hud::Strength(const std::string& element) const {
    const auto found = strengths.find(element);
    return found == strengths.end() ? 1.0f : found->second;
}

void Hud::StepStrengths(const std::vector<HudBox>& boxes, const std::vector<ScreenSpot>& kept) {
    for (const HudBox& box : boxes) {
        float& strength = strengths.emplace(box.name, 1.0f).first->second;
        if (std::any_of(kept.begin(), kept.end(), [&](const ScreenSpot& spot) { return HeadBehind(box, spot); }))
            strength = std::max(strength - kFadeOutStep, kBehindStrength);
        else
            strength = std::min(strength + kFadeInStep, 1.0f);
    }
}

int Hud::Faded(const char* element, int alpha) const {
    return static_cast<int>(static_cast<float>(alpha) * Strength(element));
}

// Status bars.

void Hud::DrawStatusBars(const HudView& view) {
    Renderer& renderer = view.renderer;
    renderer.Begin2D();
    renderer.ResetMaterial();
    std::vector<ScreenSpot> kept = renderer.pass.marksSeen;
    kept.push_back(view.head);
    StepStrengths(StatusBarBoxes(renderer, view.run), kept);
    DrawPendingPoints(view);
    DrawScore(view);
    if (view.run.challengeRun) {
        Shadowed(renderer, Tr("Challenge Mode"), 0.5f, 10, ChallengeBaseline(renderer), 2, 2, Faded("challenge", 255), kRed);
    }
    // The enemy counters fade in as play starts and out once the stage is over.
    const bool inPlay = view.run.mode == StageRun::Playing || view.run.mode == StageRun::Paused;
    counterShown = inPlay ? 1 : 0;
    switch (view.run.stage) {
    case 10: case 11: case 12: case 14:
        DrawEnemyCounter(view, Tr("Enemies Left:"), view.run.enemiesLeft, CounterBaseline(renderer, 10));
        break;
    case 13: DrawEnemyCounter(view, Tr("Enemies Defeated:"), view.run.knockdowns, CounterBaseline(renderer, 13)); break;
    default: DrawBonusBanner(view); break;
    }
    DrawHealth(view);
    DrawClock(view);
}

void Hud::DrawPendingPoints(const HudView& view) {
    const PlayerStats& stats = view.run.stats;
    if (stats.pot == 0) return;
    Renderer& renderer = view.renderer;
    const std::string pending = "+" + std::to_string(stats.pot);
    const float s = PendingScale(stats.pot);
    const float x = ScoreDigitsX(renderer), y = PendingBaseline(renderer, stats.pot);
    Shadowed(renderer, pending, s, x, y, 3 * s, 3 * s, Faded("pending", 255), kGreen);
    if (stats.potTimer > 15)
        Shadowed(renderer, "x" + std::to_string(stats.multiplier), s, MultiplierX(renderer, pending, s, x), y, 3 * s,
                 3 * s, Faded("multiplier", 255), kRed);
}

void Hud::DrawScore(const HudView& view) {
    Renderer& renderer = view.renderer;
    Shadowed(renderer, Tr("Score"), 0.5f, 10, 10, 2, 2, Faded("score label", 255), kRed);
    Shadowed(renderer, std::to_string(view.run.stats.displayedScore), 1.0f, ScoreDigitsX(renderer), 10, 3, 3,
             Faded("score", 255), kRed);
}

void Hud::DrawEnemyCounter(const HudView& view, const char* label, int number, float baseline) {
    Renderer& renderer = view.renderer;
    StepCounterAlpha();
    const int alpha = static_cast<int>(counterAlpha * 255.0f);
    const std::string value = std::to_string(number);
    Shadowed(renderer, label, 0.8f, Centred(renderer, label, 0.8f), baseline, 3, 3, Faded("counter label", alpha), kRed);
    const float numberBaseline = baseline - (Height(renderer, value, 2.0f) + 10.0f);
    Shadowed(renderer, value, 2.0f, Centred(renderer, value, 2.0f), numberBaseline, 3, 3, Faded("counter", alpha), kRed);
}

void Hud::DrawBonusBanner(const HudView& view) {
    const BonusEvent* shown = ShownBanner(view.run);
    if (!shown) return;
    const BonusEvent& event = *shown;
    Renderer& renderer = view.renderer;
    const TextureSlot& image = renderer.textures[kBannerTextures[event.kind]];
    const BannerLayout layout = PlaceBanner(renderer, view.run, event.kind);
    const BannerPlacement placement = BannerAt(event.framesLeft);
    int alpha = placement.alpha;
    // The chain's box goes as its number flies out of it to the pending points.
    if (event.kind == ChainBonus && event.framesLeft < 30)
        alpha = static_cast<int>(255.0f * std::max(static_cast<float>(event.framesLeft - 10) * 0.05f, 0.0f));
    renderer.ResetMaterial();
    renderer.DrawSprite(image, layout.left, placement.bottom, layout.scale, Argb(Faded("banner", alpha), 255, 255, 255));
    if (event.kind == ChainBonus) DrawChainValue(view, layout, event.value, event.framesLeft);
}

const BonusEvent* ShownBanner(const StageRun& run) {
    if (run.stage >= 10 && run.stage <= 14) return nullptr;  // an enemy counter stands there
    if (run.stats.bonusQueue.empty()) return nullptr;
    const BonusEvent& front = run.stats.bonusQueue.front();
    return front.kind >= 0 && front.kind <= 5 ? &front : nullptr;
}

int ChainCountShown(int value, int framesLeft) {
    const float k = static_cast<float>(80 - framesLeft) * 0.05f;
    return static_cast<int>(static_cast<float>(value) * k);
}

// The chain's value counts up inside the banner's window (clicking as it goes, a sound the
// game frame plays), shows in green, then flies to the pending points as "+" value "000".
void Hud::DrawChainValue(const HudView& view, const BannerLayout& layout, int value, int framesLeft) {
    Renderer& renderer = view.renderer;
    const int f = framesLeft;
    const int alpha = Faded("chain", 255);
    const float X = layout.numberX;
    // At every size the number stands centred in the window, its shadow included.
    auto baseline = [&](const std::string& text, float scale) {
        return (layout.windowBottom + layout.windowTop) / 2.0f - Height(renderer, text, scale) / 2.0f + 1.5f;
    };
    auto inWindow = [&](const std::string& text, float wanted, Colour colour) {
        const float scale = ChainNumberScale(renderer, layout, text, wanted);
        Shadowed(renderer, text, scale, X - Width(renderer, text, scale) / 2.0f, baseline(text, scale), 3, 3, alpha,
                 colour);
    };
    if (f >= 80) return;
    if (f >= 61) {
        const float k = static_cast<float>(80 - f) * 0.05f;
        inWindow(std::to_string(ChainCountShown(value, f)), 1.0f + k, kRed);
        return;
    }
    const std::string text = std::to_string(value);
    const float Y = baseline(text, ChainNumberScale(renderer, layout, text, 2.0f));
    if (f >= 30) {
        inWindow(text, 2.0f, kGreen);
        return;
    }
    const float p = std::max(static_cast<float>(f - 10) * 0.05f, 0.0f), q = 1.0f - p, d = p + 1.0f;
    const float valueWidth = Width(renderer, text, d);
    const float plusWidth = Width(renderer, "+", d);
    const float scoreWidth = Width(renderer, std::to_string(view.run.stats.score), 1.0f);
    const float x = p * (X - valueWidth / 2.0f) + q * (plusWidth + scoreWidth + ScoreDigitsX(renderer));
    const float y = p * Y + q * 10.0f;
    const int fade = static_cast<int>(q * 255.0f);
    Shadowed(renderer, text, d, x, y, 3, 3, alpha, kGreen);
    Shadowed(renderer, "000", d, x + valueWidth, y, 3, 3, fade * alpha / 255, kGreen);
    Shadowed(renderer, "+", d, x - plusWidth, y, 3, 3, fade * alpha / 255, kGreen);
}

void Hud::DrawHealth(const HudView& view) {
    Renderer& renderer = view.renderer;
    const int n = view.run.stats.health.value;
    renderer.ResetMaterial();
    StepHealthPulse(n);
    for (int i = 0; i < n; ++i) {
        const PipLayout pip = HealthPip(i, n, healthPulse);
        TexturedRect(renderer, kHealthTexture, pip.centreX - pip.halfSize, pip.centreY - pip.halfSize,
                     pip.centreX + pip.halfSize, pip.centreY + pip.halfSize,
                     Argb(Faded("pips", 255), pip.red, pip.green, pip.blue));
    }
    if (n <= 0) return;
    renderer.ResetMaterial();
    Shadowed(renderer, Tr("Health"), 0.5f, Centred(renderer, Tr("Health"), 0.5f), HealthLabelBaseline(renderer), 2, -2,
             Faded("health label", 255), kRed);
    DrawLowHealthWarning(renderer, view.run, HealthLabelBaseline(renderer), Faded("low health", 255),
                         renderer.reduceFlashing);
}

void Hud::DrawClock(const HudView& view) {
    Renderer& renderer = view.renderer;
    const TextureSlot& icon = renderer.textures[kClockTexture];
    const float left = ClockLeft(renderer, view.run), iconTop = static_cast<float>(icon.height) + 7.0f;
    TexturedRect(renderer, kClockTexture, left, 5, left + static_cast<float>(icon.width), iconTop,
                 Argb(Faded("clock icon", 255), 255, 255, 255));
    DrawClockPlate(renderer, view.run, iconTop, Faded("clock", 255));
}

// Stage screens.

void Hud::DrawPanel(Renderer& renderer, float x, float y, float width, float height, float border, int alpha,
                    uint32_t rgb) {
    if (alpha == 0) return;
    renderer.ResetMaterial();
    const uint32_t frame = Argb(alpha, 0, 0, 0);
    renderer.DrawRect2D(x, y, x + width, y + height, static_cast<uint32_t>(alpha & 255) << 24 | (rgb & 0xFFFFFF), 0.5f);
    renderer.DrawRect2D(x - border, y - border, x + width + border, y, frame, 0.5f);
    renderer.DrawRect2D(x - border, y + height, x + width + border, y + height + border, frame, 0.5f);
    renderer.DrawRect2D(x - border, y, x, y + height, frame, 0.5f);
    renderer.DrawRect2D(x + width, y, x + width + border, y + height, frame, 0.5f);
    // The captions stand inside the frame, in the rows PanelCaptionRoom keeps free, clear
    // of it by their hanging letters.
    const float room = PanelCaptionRoom(renderer);
    renderer.DrawText(0, Tr("Vorpex Box"), kCaptionScale, x + 8.0f, y + height - room + 8.0f, alpha, 0, 0, 0);
    const char* prompt = Tr("Press Spacebar");
    renderer.DrawText(0, prompt, kCaptionScale, x + width - Width(renderer, prompt, kCaptionScale) - 8.0f,
                      y + room - Height(renderer, prompt, kCaptionScale) - 4.0f, alpha, 0, 0, 0);
}

float PanelCaptionRoom(const Renderer& renderer) {
    return Height(renderer, Tr("Press Spacebar"), kCaptionScale) * 1.3f + 12.0f;
}

namespace {
// Stage 1's ten lines stand closer, so that its panel keeps clear of the health label above
// it and the clock's caption below it.
float IntroLineGap(int stage) { return stage == 1 ? 12.0f : 20.0f; }

// The intro's lines are set at half size, or smaller in a language whose widest line is
// wider than the screen has room for.
float IntroScale(const Renderer& renderer, const std::vector<std::string>& lines) {
    const auto widest = std::max_element(lines.begin(), lines.end(), [&](const std::string& a, const std::string& b) {
        return Width(renderer, a, 0.5f) < Width(renderer, b, 0.5f);
    });
    return renderer.fonts.ScaleToFit(0, *widest, 0.5f, W - 140.0f);
}
}  // namespace

HudBox IntroPanelBox(const Renderer& renderer, int stage, const std::vector<std::string>& lines) {
    const float scale = IntroScale(renderer, lines);
    const float h = Height(renderer, lines[IntroReferenceLine(stage)], scale);
    // The panel takes the widest line, so that its frame never runs through a text.
    float w = 0.0f;
    for (const std::string& line : lines) w = std::max(w, Width(renderer, line, scale));
    const float width = w + 40.0f;
    const float stageOneHeight = static_cast<float>(lines.size() + 2) * (h + IntroLineGap(stage));
    const float height = (stage == 1 ? stageOneHeight : stage == 13 ? 3 * h + 120 : 4 * h + 80) + 2 * PanelCaptionRoom(renderer);
    const float x = (W - width) / 2.0f, y = (H - height) / 2.0f;
    return HudBox{"intro panel", x, y, x + width, y + height};
}

void Hud::DrawStageIntro(const HudView& view) {
    const std::vector<std::string> lines = IntroLines(view.run.stage, view.controls);
    if (lines.empty()) return;
    Renderer& renderer = view.renderer;
    const float r = static_cast<float>(view.introCounter) / 15.0f;
    const int textAlpha = static_cast<int>(r * 255.0f);
    const HudBox panel = IntroPanelBox(renderer, view.run.stage, lines);
    const float x = panel.x0, y = panel.y0, room = PanelCaptionRoom(renderer), gap = IntroLineGap(view.run.stage);
    const float scale = IntroScale(renderer, lines);
    DrawPanel(renderer, x, y, panel.x1 - x, panel.y1 - y, 5, static_cast<int>(r * 200.0f), 0xFFFFFF);
    const bool titled = view.run.stage >= 7;
    float baseline = y;
    for (size_t i = 0; i < lines.size(); ++i) {
        const float lineHeight = Height(renderer, lines[i], scale);
        if (i == 0)
            baseline = view.run.stage == 13 ? y + room : y + room + lineHeight + gap;
        else if (titled && i + 1 == lines.size())
            baseline += 2.0f * lineHeight + gap;
        else if (view.run.stage == 1 && i == kIntroFirstControlLine)  // a gap between the goal and the controls
            baseline += 2.0f * Height(renderer, lines[i - 1], scale) + gap;
        else
            baseline += lineHeight + gap;
        renderer.DrawText(0, lines[i], scale, Centred(renderer, lines[i], scale), baseline, textAlpha, 0, 0, 0);
    }
}

// One bonus label of the stage's group, stacked below the gauge's base line and stretched
// sideways by `stretch` on both sides.
void Hud::DrawLabel(Renderer& renderer, int stage, int flag, float x, float stretch, int alpha) {
    const int* group = kLabelTextures[LabelGroup(stage)];
    const float base = H - 75.0f;
    float lower = 0.0f;
    for (int i = 0; i <= FlagIndex(flag); ++i) {
        const float imageHeight = static_cast<float>(renderer.textures[group[i]].imageHeight);
        lower = i == 0 ? base - imageHeight - 5.0f : lower - (imageHeight - 1.0f);
    }
    const TextureSlot& slot = renderer.textures[group[FlagIndex(flag)]];
    TexturedRect(renderer, group[FlagIndex(flag)], x - stretch, lower, x + stretch + static_cast<float>(slot.width),
                 lower + static_cast<float>(slot.height), Argb(alpha, 255, 255, 255));
}

void Hud::DrawStageTally(const HudView& view) {
    Renderer& renderer = view.renderer;
    renderer.ResetMaterial();
    const TextureSlot& top = renderer.textures[kGaugeTopTexture];
    const TextureSlot& bottom = renderer.textures[kGaugeBottomTexture];
    const float g = W - static_cast<float>(top.imageWidth);
    const float ramp = view.tally.ramp;
    float x = g / 2.0f;
    if (view.tally.phase == 0) x = g / 2.0f * ramp + (g + 300.0f) * (1.0f - ramp);
    if (view.tally.phase == 2) x = -300.0f * ramp + g / 2.0f * (1.0f - ramp);
    const float base = H - 75.0f;
    const float gaugeBottom = base - static_cast<float>(top.imageHeight) - static_cast<float>(bottom.imageHeight);
    renderer.DrawSprite(bottom, x, gaugeBottom, 1.0f, 0xFFFFFFFF);
    renderer.DrawSprite(top, x, gaugeBottom + static_cast<float>(bottom.imageHeight) - 1.0f, 1.0f, 0xFFFFFFFF);
    for (int flag : {1, 2, 4}) DrawLabel(renderer, view.run.stage, flag, x + 40.0f, 0.0f, static_cast<int>(0.7f * 255.0f));

    const TextureSlot& chip = renderer.textures[kChipTexture];
    for (int i = 0; i < view.tally.chips && i < 40; ++i) {
        const int colour = view.tally.colours[i];
        const int slot = colour >= 1 && colour <= 4 ? kChipTexture + colour : kChipTexture;
        const float cx = x + 32.0f, cy = gaugeBottom - 8.0f + 15.0f * static_cast<float>(i);
        TexturedRect(renderer, slot, cx, cy, cx + static_cast<float>(chip.width), cy + static_cast<float>(chip.height),
                     0xFFFFFFFF);
    }
    if (view.tally.phase != 1) return;

    const int flag = LabelFlag(view.tally.chips);
    StepLabelPulse();
    const float alpha = std::min(labelPulse, 1.0f);
    if (flag != 0) DrawLabel(renderer, view.run.stage, flag, x + 40.0f, (1.0f - alpha) * 80.0f, static_cast<int>(alpha * 255.0f));

    const int n = view.tally.counter;
    const float nf = static_cast<float>(n);
    switch (view.tally.step) {
    case 3: {
        const std::string text = ClockText(StageTimeValue(view.run.stage), view.run.clearFrames);
        const float scale = n > 29 ? 2.0f : 0.8f * (1.0f - nf / 30.0f) + 2.0f * nf / 30.0f;
        const float w = Width(renderer, text, scale);
        const float tx = n > 29 ? (W - w) / 2.0f : (W - w) * (1.0f - nf / 60.0f);
        const float ty = n > 29 ? H * 0.1f : nf / 30.0f * H * 0.1f + (1.0f - nf / 30.0f) * 13.0f;
        Shadowed(renderer, text, scale, tx, ty, 2, 2, 255, kGreen);
        break;
    }
    case 5: {
        const float a = n <= 14 ? nf / 15.0f : n <= 55 ? 1.0f : (55.0f - nf) / 15.0f;
        const int alphaByte = static_cast<int>(std::clamp(a, 0.0f, 1.0f) * 255.0f);
        const TextureSlot& image = renderer.textures[kMaxChainTexture];
        const std::string value = std::to_string(view.run.longestChain);
        const float imageWidth = static_cast<float>(image.imageWidth);
        const float x0 = (W - imageWidth - Width(renderer, value, 2.0f) - 12.0f) / 2.0f;
        renderer.DrawSprite(image, x0, H * 0.1f, 1.0f, Argb(alphaByte, 255, 255, 255));
        Shadowed(renderer, value, 2.0f, x0 + imageWidth + 12.0f, H * 0.1f + 25.0f, 3, 3, alphaByte, kGreen);
        break;
    }
    case 6: DrawPrompt(renderer, n); break;
    default: break;
    }
    // The time and chain steps wait for a key once their count is done: they say so.
    const bool waiting = (view.tally.step == 3 && n > 30) || (view.tally.step == 5 && n > 25);
    if (waiting)
        DrawPrompt(renderer, kPromptShown + promptPulse++);
    else
        promptPulse = 0;
}

// "Press Spacebar", pulsing with a count that runs 0..59 and round again.
void Hud::DrawPrompt(Renderer& renderer, int pulse) {
    const int n = pulse % 60;
    const int k = n < 30 ? n : 60 - n;
    const int alphaByte = static_cast<int>(255.0f * std::min(1.0f, 0.3f + static_cast<float>(k) / 30.0f));
    const char* prompt = Tr("Press Spacebar");
    Shadowed(renderer, prompt, 0.8f, Centred(renderer, prompt, 0.8f), H * 0.2f, 2, 2, alphaByte, kYellow);
}

void Hud::DrawBonusTally(const HudView& view) {
    if (view.run.stage < 7 || view.run.stage > 15 || view.tally.phase != 1) return;
    Renderer& renderer = view.renderer;
    renderer.ResetMaterial();
    const int n = view.tally.counter;
    const int alpha = n <= 30 ? 255 : static_cast<int>(static_cast<float>(60 - n) / 30.0f * 255.0f);
    const float y = H * 0.3f - (n < 30 ? static_cast<float>(30 - n) * 10.0f : 0.0f);
    const std::string value = BonusTallyText(view.run);
    Shadowed(renderer, value, 2.0f, Centred(renderer, value, 2.0f), y, 3, 3, alpha, kGreen);
    Shadowed(renderer, Tr("Bonus:"), 1.5f, Centred(renderer, Tr("Bonus:"), 1.5f), y + Height(renderer, value, 2.0f) + 25.0f, 3,
             3, alpha, kRed);
    // What the figure counts, where that is not plain from the stage's goal.
    const std::string counts = BonusTallyCounts(view.run);
    if (!counts.empty()) Shadowed(renderer, counts, 0.5f, Centred(renderer, counts, 0.5f), y - 34.0f, 2, 2, alpha, kYellow);
    // Counted in, the bonus waits for a key to be paid.
    if (n == 30)
        DrawPrompt(renderer, kPromptShown + promptPulse++);
    else
        promptPulse = 0;
}
