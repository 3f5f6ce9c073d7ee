// The HUD and stage screens: the clock's text, the health pips' places and colours, the
// pulses, the banner's rise and fade, the intro texts and the tally's gauge and chips
// drawn from the game's tally state.
#include <gtest/gtest.h>
#include "CapturingDevice.h"
#include "app/Game.h"
#include "render/Hud.h"

namespace {
TEST(Hud, ClockShowsMinutesAndTwoDigitSeconds) {
    struct Case {
        int limit, frames;
        const char* text;
    };
    const Case cases[] = {{0, 0, "0:00"},        {0, 500, "0:00"},  {65 * 30, 0, "1:05"}, {70 * 30, 0, "1:10"},
                          {6300, 6300 - 29, "0:00"}, {6300, 0, "3:30"}, {1062, 0, "0:35"}};
    for (const Case& c : cases) EXPECT_EQ(ClockText(c.limit, c.frames), c.text) << c.limit << " " << c.frames;
    EXPECT_EQ(StageTimeValue(14), 0);
    EXPECT_EQ(StageTimeValue(0), 0);
}

TEST(Hud, HealthPipsSitCentredAtTheTopGreenAtFullHealthAndBlueFromTheEighth) {
    const PipLayout first = HealthPip(0, 7, 1.0f);
    const PipLayout last = HealthPip(6, 7, 1.0f);
    EXPECT_FLOAT_EQ(first.centreX, 431.5f);
    EXPECT_FLOAT_EQ(last.centreX - first.centreX, 6 * 27.0f);
    EXPECT_LE(first.centreY + 1.3f * 23.0f, 768.0f - 20.0f) << "even at their largest they clear the hint strip";
    EXPECT_FLOAT_EQ(first.halfSize, 23.0f);
    EXPECT_EQ(first.red, 0);
    EXPECT_EQ(first.green, 255);
    EXPECT_GT(first.green, last.green);  // the first pip is the brightest
    const PipLayout low = HealthPip(0, 1, 1.0f);
    EXPECT_EQ(low.red, static_cast<int>(255 * (1.0f - 1.0f / 7.0f)));
    for (int i : {7, 8}) {
        const PipLayout extra = HealthPip(i, 9, 1.0f);
        EXPECT_EQ(extra.red, 80);
        EXPECT_EQ(extra.blue, 255);
    }
}

TEST(Hud, HealthPulseThrobsOnlyAtOneToThreePoints) {
    struct Case {
        int health;
        float low, high;
    };
    for (const Case& c : {Case{1, 0.8f, 1.3f}, Case{2, 0.8f, 1.2f}, Case{3, 0.9f, 1.1f}, Case{4, 1.0f, 1.0f}}) {
        Hud hud;
        float low = 9, high = 0;
        for (int i = 0; i < 100; ++i) {
            hud.StepHealthPulse(c.health);
            low = std::min(low, hud.healthPulse), high = std::max(high, hud.healthPulse);
        }
        EXPECT_NEAR(low, c.low, 1e-5f) << c.health;
        EXPECT_NEAR(high, c.high, 1e-5f) << c.health;
    }
}

TEST(Hud, BannerRisesFifteenUnitsAFrameThenFadesOverItsLastThirtyFrames) {
    EXPECT_FLOAT_EQ(BannerAt(90).bottom, 768 * 0.025f - 150.0f);
    EXPECT_FLOAT_EQ(BannerAt(81).bottom, 768 * 0.025f - 15.0f);
    EXPECT_FLOAT_EQ(BannerAt(80).bottom, 768 * 0.025f);
    EXPECT_EQ(BannerAt(30).alpha, 255);
    EXPECT_EQ(BannerAt(29).alpha, static_cast<int>(255.0f * (1.0f - 1.0f / 29.0f)));
    EXPECT_EQ(BannerAt(1).alpha, 0);
}

TEST(Hud, IntroTextsOfTheStagesThatHaveThem) {
    const ControlWords words;
    EXPECT_EQ(IntroLines(1, words)[IntroReferenceLine(1)], "Press Space to Attack");
    EXPECT_EQ(IntroLines(13, words)[IntroReferenceLine(13)], "you defeat in 30 seconds?");
    EXPECT_EQ(IntroLines(15, words)[IntroReferenceLine(15)], "Vorpex Box Endurance Test");
    EXPECT_EQ(IntroLines(10, words)[IntroReferenceLine(10)], "Goal: Defeat 15 enemies in 15 seconds");
    for (int stage = 2; stage <= 6; ++stage) EXPECT_TRUE(IntroLines(stage, words).empty()) << stage;
    EXPECT_EQ(LabelFlag(34), 1);
    EXPECT_EQ(LabelFlag(27), 2);
    EXPECT_EQ(LabelFlag(19), 4);
    EXPECT_EQ(LabelFlag(18), 0);
}

// An element fades to a third within a few frames of the head reaching it (its outline
// touching the box is enough), holds there, and comes back once the head has gone; the
// others stay at full strength throughout. A goal arrow or the player's ring behind an
// element fades it the same way, whichever of those kept in sight it is.
TEST(Hud, ElementsFadeWhileThePlayersHeadIsBehindThem) {
    Hud hud;
    const std::vector<HudBox> boxes = {{"pips", 400, 700, 600, 740}, {"score", 80, 10, 200, 50}};
    ScreenSpot head{true, 500, 690, 12};  // just below the pips, its outline reaching in
    for (int frame = 0; frame < 5; ++frame) hud.StepStrengths(boxes, {head});
    EXPECT_NEAR(hud.Strength("pips"), 1.0f / 3.0f, 1e-5f);
    EXPECT_EQ(hud.Strength("score"), 1.0f);
    hud.StepStrengths(boxes, {head});
    EXPECT_NEAR(hud.Strength("pips"), 1.0f / 3.0f, 1e-5f) << "it holds at a third";
    head.y = 600;  // clear of everything
    hud.StepStrengths(boxes, {head});
    EXPECT_GT(hud.Strength("pips"), 1.0f / 3.0f);
    EXPECT_LT(hud.Strength("pips"), 1.0f);
    for (int frame = 0; frame < 20; ++frame) hud.StepStrengths(boxes, {head});
    EXPECT_EQ(hud.Strength("pips"), 1.0f);
    const ScreenSpot arrow{true, 150, 60, 30};  // over the score's lower edge
    for (int frame = 0; frame < 5; ++frame) hud.StepStrengths(boxes, {arrow, head});
    EXPECT_NEAR(hud.Strength("score"), 1.0f / 3.0f, 1e-5f);
    EXPECT_EQ(hud.Strength("pips"), 1.0f);
    head = ScreenSpot{false, 500, 720, 12};  // a head out of the view hides nothing
    hud.StepStrengths(boxes, {head});
    EXPECT_EQ(hud.Strength("pips"), 1.0f);
    EXPECT_EQ(hud.Strength("unknown"), 1.0f);
}

// A game on a device that keeps the geometry, with made-up texture sizes for the gauge.
class HudDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        Renderer& renderer = game.renderer;
        auto fake = [&renderer](int slot, int side, int imageWidth, int imageHeight) {
            TextureSlot& t = renderer.textures[slot];
            t.texture = static_cast<TextureId>(1000 + slot);
            t.width = t.height = side;
            t.imageWidth = imageWidth, t.imageHeight = imageHeight;
        };
        fake(30, 256, 200, 100);  // gauge top
        fake(31, 512, 200, 400);  // gauge bottom
        for (int slot = 32; slot <= 36; ++slot) fake(slot, 32, 30, 14);
        fake(24, 64, 46, 46);  // health pip
    }
    // The screen rectangles drawn with a texture, as (left, bottom) corners.
    std::vector<std::pair<float, float>> CornersWith(TextureId texture) const {
        std::vector<std::pair<float, float>> corners;
        for (size_t i = 0; i < device.drawnFromMemory.size(); ++i) {
            if (device.texturesOfDraws[i] != texture) continue;
            const auto* v = reinterpret_cast<const ScreenVertex*>(device.drawnFromMemory[i].data());
            corners.emplace_back(v[0].x, v[0].y);
        }
        return corners;
    }
    HeadlessWindow window;
    ScriptedKeyboard keyboard;
    CapturingDevice device;
    ManualClock clock;
    RecordingSoundDevice sound;
    Game game{Platform{&window, &keyboard, &device, &clock, &sound}};
};

TEST_F(HudDrawing, TallyStacksOneChipPerTallyEntryInItsColourAboveTheGauge) {
    game.run.stage = 2;
    game.tally.phase = 1;
    game.tally.step = 4;
    game.tally.chips = 5;
    const int colours[5] = {1, 2, 3, 4, 0};
    std::copy(colours, colours + 5, game.tally.colours);
    game.hud.DrawStageTally(game.HudState());
    const float x = (1024.0f - 200.0f) / 2.0f;
    const float gaugeBottom = 768.0f - 75.0f - 100.0f - 400.0f;
    const TextureId chipTextures[5] = {1033, 1034, 1035, 1036, 1032};
    for (int i = 0; i < 5; ++i) {
        const auto corners = CornersWith(chipTextures[i]);
        ASSERT_EQ(corners.size(), 1u) << i;
        EXPECT_FLOAT_EQ(corners[0].first, x + 32.0f);
        EXPECT_FLOAT_EQ(corners[0].second, gaugeBottom - 8.0f + 15.0f * static_cast<float>(i));
    }
    // The gauge: its bottom piece at the base, the top piece on it.
    ASSERT_EQ(CornersWith(1031).size(), 1u);
    EXPECT_FLOAT_EQ(CornersWith(1031)[0].second, gaugeBottom);
    EXPECT_FLOAT_EQ(CornersWith(1030)[0].second, gaugeBottom + 400.0f - 1.0f);
}

TEST_F(HudDrawing, TallyGaugeSlidesInFromTheRightAndOutToTheLeft) {
    struct Case {
        int phase;
        float ramp, x;
    };
    const float g = 1024.0f - 200.0f;
    for (const Case& c : {Case{0, 0.0f, g + 300.0f}, Case{0, 1.0f, g / 2}, Case{1, 0.3f, g / 2}, Case{2, 1.0f, -300.0f}}) {
        device.Forget();
        game.tally.phase = c.phase;
        game.tally.ramp = c.ramp;
        game.hud.DrawStageTally(game.HudState());
        ASSERT_EQ(CornersWith(1031).size(), 1u);
        EXPECT_FLOAT_EQ(CornersWith(1031)[0].first, c.x) << c.phase << " " << c.ramp;
    }
}

TEST_F(HudDrawing, StatusBarsDrawOnePipPerHealthPoint) {
    game.run.stats.health.value = 3;
    game.hud.DrawStatusBars(game.HudState());
    const auto pips = CornersWith(1024);
    ASSERT_EQ(pips.size(), 3u);
    const float pulse = game.hud.healthPulse;
    for (int i = 0; i < 3; ++i) {
        const PipLayout pip = HealthPip(i, 3, pulse);
        EXPECT_FLOAT_EQ(pips[i].first, pip.centreX - pip.halfSize);
        EXPECT_FLOAT_EQ(pips[i].second, pip.centreY - pip.halfSize);
    }
}
}  // namespace
