// Score pop-ups and wall marks: what a pop-up shows, how long it and a mark stay, the
// pause, the multiplier badge, and the height of a mark's opening frame by frame.
#include <gtest/gtest.h>
#include "CapturingDevice.h"
#include "render/Renderer.h"
#include "render/ScorePopups.h"

namespace {
class ScorePopupsTest : public ::testing::Test {
protected:
    void SetUp() override { renderer.camera.SetLookAt(Vec3(0, 0, -50), Vec3(0, 1, 0), Vec3(0, 0, 0)); }
    CapturingDevice device;
    Renderer renderer{device};
    ScorePopupList popups;
    WallMarkList marks;
};

// Billboards of one draw: shadow and digit per character, plus the badge and its
// characters' pairs when the multiplier is 2 or more.
TEST_F(ScorePopupsTest, TextShowsPointsTimesMultiplierWithABadgeFromTwo) {
    struct Case {
        int points, multiplier;
        const char* text;
        int billboards;
    };
    const Case cases[] = {{250, 3, "750", 3 * 2 + 1 + 2}, {100, 1, "100", 3 * 2}, {500, 8, "4000", 4 * 2 + 1 + 3 * 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        popups.scorePopups.clear();
        popups.AddScorePopup(Vec3(), c.points, c.multiplier);
        EXPECT_EQ(popups.scorePopups[0].text, c.text);
        EXPECT_FLOAT_EQ(popups.scorePopups[0].baseScale, static_cast<float>(c.points * c.multiplier) * 0.001f + 0.5f);
        device.Forget();
        popups.DrawScorePopups(renderer, false);
        EXPECT_EQ(device.primitivesDrawn, c.billboards);
    }
}

TEST_F(ScorePopupsTest, PopupIsDrawn39TimesFadingInAndOutAndWaitsWhilePaused) {
    popups.AddScorePopup(Vec3(), 100, 1);
    std::vector<float> opacities;
    for (int frame = 0; frame < 60 && !popups.scorePopups.empty(); ++frame) {
        device.Forget();
        popups.DrawScorePopups(renderer, frame >= 10 && frame < 20);  // paused for ten frames
        if (!device.billboardColours.empty()) opacities.push_back(device.billboardColours.back()[3]);
    }
    ASSERT_EQ(opacities.size(), 49u);  // 39 ages, ten of them drawn twice more while paused
    EXPECT_FLOAT_EQ(opacities[0], 0.0f);  // age 1, made and drawn in the same frame
    EXPECT_FLOAT_EQ(opacities[4], 1.0f);  // age 5
    for (int i = 9; i < 20; ++i) EXPECT_FLOAT_EQ(opacities[i], opacities[9]);
    EXPECT_FLOAT_EQ(opacities.back(), 0.0f);  // age 39
    EXPECT_TRUE(popups.scorePopups.empty());
}

TEST(PopupCurves, ScaleSwellsThenShrinks) {
    EXPECT_FLOAT_EQ(PopupScale(1.0f, 1), 1.0f + 0.5f - 0.8f);
    EXPECT_FLOAT_EQ(PopupScale(1.0f, 5), 1.0f + 0.5f - 0.125f);
    EXPECT_FLOAT_EQ(PopupScale(1.0f, 39), 1.0f + 0.5f - 0.975f);
    EXPECT_FLOAT_EQ(PopupOpacity(30), 0.9f);
}

TEST_F(ScorePopupsTest, PopupsDrawFarthestFirst) {
    popups.AddScorePopup(Vec3(0, 0, -40), 100, 1);
    popups.AddScorePopup(Vec3(0, 0, 30), 250, 1);
    popups.DrawScorePopups(renderer, false);
    EXPECT_EQ(popups.scorePopups[0].value, 250);
}

// A pop-up is moved toward the middle of the screen, away from the bars it would cover: down
// from the top ones (through the pips and on past their label), up from the bottom ones.
TEST(PopupKeepOut, ShiftClearsEveryBarTowardTheMiddle) {
    const std::vector<HudBox> bars = {{"hint strip", 0, 748, 1024, 768}, {"pips", 430, 690, 600, 740},
                                      {"health label", 470, 660, 560, 686}, {"score", 80, 5, 300, 50}};
    struct Case {
        float x0, y0, x1, y1, shift;
    };
    const Case cases[] = {
        {100, 300, 200, 340, 0},            // clear of everything
        {700, 720, 800, 760, 748 - 4 - 760},  // under the strip only
        {480, 700, 520, 730, 660 - 4 - 730},  // off the pips, then off their label
        {150, 30, 250, 80, 50 + 4 - 30},    // up off the score
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ClearingShift(c.x0, c.y0, c.x1, c.y1, bars), c.shift) << c.x0 << "," << c.y0;
}

// Heights of the mark's top above its bottom edge (9 below the entry point) per draw.
TEST_F(ScorePopupsTest, WallMarkOpensHoldsAndClosesOverFifteenDraws) {
    const float expected[15] = {12, 15, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 15, 12, 9};
    for (int wall = 1; wall <= 4; ++wall) {
        SCOPED_TRACE(wall);
        marks.AddWallMark(Vec3(wall <= 2 ? (wall == 1 ? -30.f : 30.f) : 0.f, -10, wall >= 3 ? (wall == 3 ? -30.f : 30.f) : 0.f),
                          wall);
        for (int draw = 0; draw < 15; ++draw) {
            device.Forget();
            marks.DrawWallMarks(renderer, 30.0f);
            ASSERT_EQ(device.drawnFromMemory.size(), 1u);
            const auto* v = reinterpret_cast<const WorldVertex*>(device.drawnFromMemory[0].data());
            float low = 1e9f, high = -1e9f;
            for (int i = 0; i < 4; ++i) low = std::min(low, v[i].y), high = std::max(high, v[i].y);
            EXPECT_FLOAT_EQ(low, -19.0f);
            EXPECT_NEAR(high - low, expected[draw], 1e-4f) << "draw " << draw;
        }
        device.Forget();
        marks.DrawWallMarks(renderer, 30.0f);
        EXPECT_TRUE(device.drawnFromMemory.empty());
        EXPECT_TRUE(marks.wallMarks.empty());
    }
}

// A doorway cut where the pile has raised the entry near a low wall's top stops at the top;
// one whose entry is above the top leaves nothing in the sky.
TEST_F(ScorePopupsTest, WallMarkEndsAtTheWallTop) {
    struct Case {
        float entry, wallTop, low, high;
        bool drawn;
    };
    for (const Case& c : {Case{-3, -6, -12, -6, true}, Case{-9, -6, -18, -6, true}, Case{3, -6, 0, 0, false}}) {
        marks.wallMarks.clear();
        marks.AddWallMark(Vec3(30, c.entry, 0), 2);
        for (int draw = 0; draw < 5; ++draw) {
            device.Forget();
            marks.DrawWallMarks(renderer, c.wallTop);
        }
        ASSERT_EQ(device.drawnFromMemory.size(), c.drawn ? 1u : 0u) << c.entry;
        if (!c.drawn) continue;
        const auto* v = reinterpret_cast<const WorldVertex*>(device.drawnFromMemory[0].data());
        float low = 1e9f, high = -1e9f;
        for (int i = 0; i < 4; ++i) low = std::min(low, v[i].y), high = std::max(high, v[i].y);
        EXPECT_FLOAT_EQ(low, c.low) << c.entry;
        EXPECT_FLOAT_EQ(high, c.high) << c.entry;
    }
}
}  // namespace
