// Score pop-ups and wall marks: what a pop-up shows, how long it and a mark stay, the
// pause, where pop-ups are laid out on the screen, and the height of a mark's opening frame
// by frame.
#include <gtest/gtest.h>
#include "CapturingDevice.h"
#include "render/Renderer.h"
#include "render/Hud.h"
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

TEST_F(ScorePopupsTest, TextShowsPointsTimesMultiplier) {
    popups.AddScorePopup(Vec3(), 250, 3);
    EXPECT_EQ(popups.scorePopups[0].text, "750");
    EXPECT_FLOAT_EQ(popups.scorePopups[0].baseScale, 750 * 0.001f + 0.5f);
}

// Shown from its first drawn age to age 39, standing still while paused; a pop-up made and
// drawn while paused waits unseen at age 0.
TEST_F(ScorePopupsTest, PopupShowsUntilAge39AndWaitsWhilePaused) {
    popups.AddScorePopup(Vec3(), 100, 1);
    popups.DrawScorePopups(renderer, true);
    ASSERT_EQ(popups.placed.size(), 1u);
    EXPECT_FALSE(popups.placed[0].shown);
    int shownDraws = 0;
    for (int frame = 0; frame < 60 && !popups.scorePopups.empty(); ++frame) {
        popups.DrawScorePopups(renderer, frame >= 10 && frame < 20);
        if (frame >= 10 && frame < 20) {
            EXPECT_EQ(popups.scorePopups[0].age, 10);
        }
        shownDraws += !popups.placed.empty() && popups.placed[0].shown;
    }
    EXPECT_EQ(shownDraws, 39 + 10);
    EXPECT_TRUE(popups.scorePopups.empty());
}

TEST(PopupCurves, ScaleSwellsThenShrinks) {
    EXPECT_FLOAT_EQ(PopupScale(1.0f, 1), 1.0f + 0.5f - 0.8f);
    EXPECT_FLOAT_EQ(PopupScale(1.0f, 5), 1.0f + 0.5f - 0.125f);
    EXPECT_FLOAT_EQ(PopupScale(1.0f, 39), 1.0f + 0.5f - 0.975f);
    EXPECT_FLOAT_EQ(PopupOpacity(30), 0.9f);
}

bool Inside(const HudBox& b) { return b.x0 >= 0 && b.x1 <= 1024 && b.y0 >= 0 && b.y1 <= 768; }

// One pop-up against the screen's edges and the rectangles it keeps out of.
TEST(PopupLayout, OnePopupStaysInsideTheScreenAndClearOfTheBars) {
    const std::vector<HudBox> bars = {{"hint strip", 0, 738, 1024, 768}, {"score", 10, 5, 300, 50}, {"head", 500, 300, 540, 380}};
    struct Case {
        const char* what;
        float x, y;
        float x0, y0;  // where it ends, lower left
    };
    const Case cases[] = {
        {"clear", 700, 400, 680, 400},
        {"past the right edge", 1020, 400, 1024 - 6 - 40, 400},
        {"past the left edge", -15, 400, 6, 400},
        {"under the top strip", 700, 720, 680, 738 - 3 - 30},
        {"on the score", 150, 30, 130, 50 + 3},
        {"on the player's head", 520, 340, 500, 380 + 3},
    };
    for (const Case& c : cases) {
        const std::vector<PopupPlace> placed = LayOutPopups({PopupWish{c.x, c.y, 40, 30, 100, true}}, bars);
        ASSERT_TRUE(placed[0].shown) << c.what;
        EXPECT_FLOAT_EQ(placed[0].box.x0, c.x0) << c.what;
        EXPECT_FLOAT_EQ(placed[0].box.y0, c.y0) << c.what;
        EXPECT_TRUE(Inside(placed[0].box)) << c.what;
    }
    EXPECT_FALSE(LayOutPopups({PopupWish{100, 100, 40, 30, 100, false}}, bars)[0].shown) << "behind the eye";
}

// A crowd of pop-ups at one spot, the last ones near the top: the older ones keep their
// place, the younger stack clear of them, and those that find no room add their points to
// the one they cover, so no two shown pop-ups overlap and no points go unseen.
TEST(PopupLayout, ACrowdStacksAndMergesWithoutOverlapOrLostPoints) {
    const std::vector<HudBox> bars = {{"hint strip", 0, 738, 1024, 768}};
    for (float y : {300.0f, 650.0f}) {
        std::vector<PopupWish> wishes;
        int total = 0;
        for (int i = 0; i < 14; ++i) {
            wishes.push_back(PopupWish{512.0f + static_cast<float>(i % 3) * 10.0f, y, 60, 28, 100 * (i + 1), true});
            total += 100 * (i + 1);
        }
        const std::vector<PopupPlace> placed = LayOutPopups(wishes, bars);
        EXPECT_FLOAT_EQ(placed[0].box.y0, y) << "the oldest stands where it asked";
        int shownTotal = 0;
        for (size_t i = 0; i < placed.size(); ++i) {
            if (!placed[i].shown) continue;
            shownTotal += placed[i].shownValue;
            EXPECT_TRUE(Inside(placed[i].box));
            EXPECT_FALSE(Overlap(placed[i].box, bars[0])) << i;
            for (size_t j = i + 1; j < placed.size(); ++j)
                if (placed[j].shown) {
                    EXPECT_FALSE(Overlap(placed[i].box, placed[j].box)) << i << " " << j;
                }
        }
        EXPECT_EQ(shownTotal, total) << y;
    }
}

// Through the game's camera: a pop-up at the right edge of the view and one far below the
// view are laid out inside the screen and left out.
TEST_F(ScorePopupsTest, APopupAtTheViewsEdgeIsDrawnInsideTheScreen) {
    const Vec3 right = Normalize(renderer.camera.side) * -1.0f;
    popups.AddScorePopup(right * 28.0f, 900, 2);
    popups.DrawScorePopups(renderer, false);
    ASSERT_EQ(popups.placed.size(), 1u);
    ASSERT_TRUE(popups.placed[0].shown);
    EXPECT_TRUE(Inside(popups.placed[0].box));
    EXPECT_GT(popups.placed[0].box.x0, 512.0f);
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
