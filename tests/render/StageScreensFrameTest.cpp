// What a player reads between and around the fights, in real frames: the screens that wait
// for a key say so, the frenzy tally names what its bonus counts, a doorway in a low wall
// stops at the wall top, and the chain bonus's number stays inside its box while the box
// is up.
#include "PresentationFrames.h"
#include "render/Hud.h"
#include "rules/Stages.h"

namespace {
bool HudYellow(Rgb c) { return c.r > 200 && c.g > 200 && c.b < 100; }
bool LightGrey(Rgb c) { return c.r > 150 && c.g > 150 && c.b > 150 && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 30; }

class StageScreens : public PresentationFrames {
protected:
    // A frame of the screen as it stands, without advancing anything.
    void Show(const char* name) { Frame(name); }
    int PromptPixels() const { return CountPixels(300, 140, 724, 190, HudYellow); }
};

// Each screen is shown once as it waits for a key and once a moment earlier, when it does
// not yet: only the waiting one carries the prompt.
TEST_F(StageScreens, EveryScreenThatWaitsForAKeySaysSo) {
    StartPlaying();
    game->Update();
    struct Case {
        const char* name;
        StageRun::Mode mode;
        int busyStep, busyCounter, step, counter;
    };
    const Case tallies[] = {
        {"tally_time_waits", StageRun::StageTally, 3, 30, 3, 31},   // the par time converted
        {"tally_chain_waits", StageRun::StageTally, 4, 10, 5, 70},  // the chain converted and faded
        {"bonus_tally_waits", StageRun::BonusTally, 0, 20, 0, 30},  // the bonus counted in
    };
    for (const Case& c : tallies) {
        SCOPED_TRACE(c.name);
        if (c.mode == StageRun::BonusTally) GoToStage(game->run, *game->stageWorld, 10);
        game->run.mode = c.mode;
        game->run.resultLevel = 1;
        game->tally.phase = 1;
        game->tally.step = c.busyStep;
        game->tally.counter = c.busyCounter;
        Show("tally_busy");
        const int busy = PromptPixels();
        game->tally.step = c.step;
        game->tally.counter = c.counter;
        Show(c.name);
        EXPECT_GT(PromptPixels(), busy + 300) << "\"Press Spacebar\" in yellow under the middle";
    }

    // The screen between stages ("Bonus Stage!", "Stage Two", "Game Over") waits at its step 2.
    game->run.mode = StageRun::StageOver;
    game->frontEnd.barProgress = 1.0f;
    game->frontEnd.EnterState(game->FrontEndView(), Interstitial);
    for (int i = 0; i < 400 && game->frontEnd.step != 2; ++i) game->Update();
    ASSERT_EQ(game->frontEnd.step, 2);
    Show("interstitial_waits");
    EXPECT_GT(CountPixels(380, 6, 644, 36, LightGrey), 300) << "the prompt along the bottom of the band";
}

// A frenzy won without a long chain: the bonus is the longest chain times 2000, and the
// tally says so under the figure rather than leaving a bare "0".
TEST_F(StageScreens, FrenzyTallyNamesWhatItsBonusCounts) {
    GoToStage(game->run, *game->stageWorld, 13);
    StartPlaying();
    game->Update();
    StageRun& run = game->run;
    run.knockdowns = 26, run.longestChain = 0, run.resultLevel = 1;
    run.mode = StageRun::BonusTally;
    game->tally.phase = 1;
    game->tally.counter = 30;
    Show("frenzy_tally");
    EXPECT_EQ(BonusTallyText(run), "0");
    EXPECT_EQ(BonusTallyCounts(run), "Longest chain 0 x 2000");
    // The line sits between the figure and the prompt.
    EXPECT_GT(CountPixels(300, 190, 724, 222, HudYellow), 300);
}

// Stage 2 leaves six rows off the walls: the top is at y = -6. An enemy entering over a pile
// two boxes high cuts its doorway from 12 below the top up to where the top would be.
TEST_F(StageScreens, DoorwayStopsAtTheWallTop) {
    GoToStage(game->run, *game->stageWorld, 2);
    StartPlaying();
    game->Update();
    Camera& camera = game->renderer.camera;
    camera.SetLookAt(Vec3(-20, -6, 0), Vec3(0, 1, 0), Vec3(30, -6, 0));
    auto pixelAt = [&](const Vec3& p) {
        const ScreenSpot spot = SphereOnScreen(p, 0.0f, camera.view, game->renderer.projection, camera.nearClip);
        return At(static_cast<int>(spot.x * width / 1024.0f), static_cast<int>(spot.y * height / 768.0f));
    };
    const float heights[] = {-9.0f, -4.5f, -2.0f, 1.0f};
    game->Render();
    Rgb plain[4];
    for (int i = 0; i < 4; ++i) plain[i] = pixelAt(Vec3(29.7f, heights[i], 0));
    game->wallMarks.AddWallMark(Vec3(30, -3, 0), 2);
    for (int i = 0; i < 5; ++i) game->Render();  // the doorway opens fully over three frames
    Show("doorway_low_wall");
    EXPECT_LT(pixelAt(Vec3(29.7f, -9, 0)).Sum(), 30) << "the doorway below the top is black";
    for (int i = 1; i < 4; ++i) {
        const Rgb now = pixelAt(Vec3(29.7f, heights[i], 0));
        EXPECT_EQ(now.Sum(), plain[i].Sum()) << "the sky at y " << heights[i] << " is as it was";
    }
}

// The chain banner's window is the dark purple its picture leaves for the number. For every
// frame of the banner's life, while that window is up at more than half strength, no pixel of
// the number (red while it counts, green after) lies outside it: not at any size of the
// number, nor beside a seven-digit score.
TEST_F(StageScreens, ChainNumberStaysInsideItsWindowWhileTheWindowIsUp) {
    StartPlaying();
    game->Update();
    PlayerStats& stats = game->run.stats;
    // Dark and bluish: the window nearly opaque over the arena's light floor and sky.
    auto windowPixel = [](Rgb c) { return c.Sum() < 260 && c.b > c.r + 15 && c.b > c.g + 15; };
    auto numberPixel = [](Rgb c) {
        return (c.r > 200 && c.g < 90 && c.b < 90) || (c.g > 200 && c.r < 90 && c.b < 90);
    };
    for (int score : {0, 9999999})
        for (int value : {9, 150})
            for (int frames : {75, 65, 50, 35, 25, 20, 15, 12}) {
                SCOPED_TRACE("score " + std::to_string(score) + " chain " + std::to_string(value) + " frames left " +
                             std::to_string(frames));
                stats.score = stats.displayedScore = score;
                stats.bonusQueue.clear();
                game->Render();
                const std::vector<uint32_t> plain = shown.frame;
                stats.bonusQueue.push_back(BonusEvent{ChainBonus, value, frames});
                Show("chain_banner");
                // The window: where its colour shows in the lower part of the screen.
                int x0 = width, y0 = height, x1 = -1, y1 = -1, area = 0;
                for (int y = 0; y < height / 3; ++y)
                    for (int x = 0; x < width; ++x)
                        if (windowPixel(At(x, y))) {
                            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                            ++area;
                        }
                if (area < 2000) continue;  // faded: the window is no longer up
                int outside = 0, inside = 0;
                for (int y = 0; y < height / 2; ++y)
                    for (int x = 0; x < width; ++x) {
                        const size_t i = static_cast<size_t>(height - 1 - y) * width + x;
                        if (shown.frame[i] == plain[i] || !numberPixel(At(x, y))) continue;
                        const bool in = x >= x0 - 1 && x <= x1 + 1 && y >= y0 - 1 && y <= y1 + 1;
                        (in ? inside : outside) += 1;
                    }
                EXPECT_EQ(outside, 0) << "window " << x0 << "," << y0 << " to " << x1 << "," << y1;
                if (frames < 80 && frames >= 30) EXPECT_GT(inside, 100);
            }
}
}  // namespace
