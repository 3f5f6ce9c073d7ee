// What a player reads between and around the fights, in real frames: the screens that wait
// for a key say so, the frenzy tally names what its bonus counts, a doorway in a low wall
// stops at the wall top, and the chain bonus's number stays inside its box while the box
// is up.
#include <cmath>
#include <functional>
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

// With the camera turned so that the player's head stands right under the health pips, the
// pips fade within a few frames and let the head show through; the clock, clear of it, does not.
TEST_F(StageScreens, PipsFadeOverThePlayersHead) {
    StartPlaying();
    game->Update();
    const std::vector<BodySlot>& spheres = game->cast.player.model.spheres;
    ASSERT_FALSE(spheres.empty());
    const Vec3 head = game->world.spherePool[spheres[0].bodyIndex].pos;
    Camera& camera = game->renderer.camera;
    camera.SetLookAt(head + Vec3(-40, 0, 0), Vec3(0, 1, 0), head + Vec3(0, -12.9f, 0));
    const ScreenSpot spot = game->PlayerHeadOnScreen();
    ASSERT_TRUE(spot.onScreen);
    ASSERT_NEAR(spot.y, HealthPip(0, 7, 1.0f).centreY, 25.0f);
    auto pipGreen = [](Rgb c) { return c.g > 150 && c.g > c.r + 80 && c.g > c.b + 80; };
    const int x0 = static_cast<int>(400 * width / 1024), x1 = static_cast<int>(624 * width / 1024);
    const int y0 = static_cast<int>(700 * height / 768), y1 = static_cast<int>(760 * height / 768);
    game->Render();
    const int before = CountPixels(x0, y0, x1, y1, pipGreen);
    for (int i = 0; i < 8; ++i) game->Render();
    Show("status_bars_fade_over_head");
    EXPECT_LT(CountPixels(x0, y0, x1, y1, pipGreen), before / 3);
    EXPECT_NEAR(game->hud.Strength("pips"), 1.0f / 3.0f, 1e-4f);
    EXPECT_EQ(game->hud.Strength("clock"), 1.0f);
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
                Show(frames == 50 && score > 0 && value == 150 ? "chain_banner_long_score" : "chain_banner");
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
                if (frames < 80 && frames >= 30) {
                    EXPECT_GT(inside, 100);
                }
            }
}
}  // namespace

namespace {
// Relative luminance of a colour on the screen, and the contrast of two.
double Luminance(Rgb c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double Contrast(Rgb a, Rgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The texts a player must read on the screens that wait and on the title, in a small window
// and the usual one: how tall their letters stand in pixels, and how the prompts stand out
// from their band.
class WaitingTexts : public StageScreens, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override { OpenGame(GetParam().first, GetParam().second); }
};

TEST_P(WaitingTexts, PromptsAreTallEnoughAndStandOutFromTheirBand) {
    FrontEnd& front = game->frontEnd;
    StartPlaying();
    game->Update();
    auto prompt = [](Rgb c) { return c.Sum() > 300; };
    auto blue = [](Rgb c) { return c.b > 180 && c.b > c.r + 60; };
    auto dimmed = [](Rgb c) { return c.Sum() > 150; };
    struct Case {
        const char* name;
        std::function<void()> show;
        bool (*text)(Rgb);
        float x0, y0, x1, y1;  // where the text stands, in the 1024 x 768 space
        double contrast;       // at least, against the band
    };
    const Case cases[] = {
        {"title_side_entry",
         [&] {
             front.EnterState(game->FrontEndView(), MainMenu);
             for (int i = 0; i < 400 && front.step != 2; ++i) game->Update();
             front.moving = false;
         },
         dimmed, 600, 30, 1024, 110, 1.0},
        {"credits_prompt", [&] { front.state = Credits, front.step = 2, front.fadeA = 1, front.fadeB = 0; }, prompt,
         600, 0, 1024, 40, 4.5},
        {"high_scores_prompt", [&] { front.state = HighScores, front.step = 2, front.fadeA = front.fadeB = 1; }, prompt,
         250, 0, 774, 40, 4.5},
        {"name_entry", [&] { front.nameEntry = true, front.editTarget = 0; }, blue, 250, 30, 774, 62, 4.5},
        {"interstitial_prompt",
         [&] {
             front.nameEntry = false;
             game->run.mode = StageRun::StageOver;
             front.barProgress = 1.0f;
             front.EnterState(game->FrontEndView(), Interstitial);
             for (int i = 0; i < 400 && front.step != 2; ++i) game->Update();
         },
         prompt, 250, 0, 774, 40, 4.5},
    };
    const float sx = static_cast<float>(width) / 1024.0f, sy = static_cast<float>(height) / 768.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        Show((std::string(c.name) + "_" + std::to_string(height)).c_str());
        const int x0 = static_cast<int>(c.x0 * sx), x1 = static_cast<int>(c.x1 * sx);
        const int y0 = static_cast<int>(c.y0 * sy), y1 = static_cast<int>(c.y1 * sy);
        int top = -1, bottom = height;
        Rgb brightest;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgb p = At(x, y);
                if (!c.text(p)) continue;
                top = std::max(top, y), bottom = std::min(bottom, y);
                if (Luminance(p) > Luminance(brightest)) brightest = p;
            }
        ASSERT_GE(top, 0) << "no text found";
        EXPECT_GE(top - bottom + 1, 12) << "pixels from the lowest to the highest ink";
        // The band: the black along the left or right end of the bottom edge.
        const Rgb band = At(c.x0 > 300 ? 3 : width - 3, 2);
        EXPECT_GE(Contrast(brightest, band), c.contrast) << brightest.r << "," << brightest.g << "," << brightest.b;
    }
}

// The tutorial hints during play run along the top on their strip, tall enough to read.
TEST_P(WaitingTexts, HintStripTextIsTallEnough) {
    StartPlaying();
    game->run.hintsOn = true;  // the first hint, how to walk
    // Once the player has landed: the strip gives way to the ring of a player falling in.
    for (int i = 0; i < 45; ++i) {
        game->Update();
        game->Render();
    }
    int top = -1, bottom = height;
    for (int y = height - static_cast<int>(kHintStripHeight * height / 768.0f); y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (At(x, y).Sum() > 600) top = std::max(top, y), bottom = std::min(bottom, y);
    ASSERT_GE(top, 0);
    EXPECT_GE(top - bottom + 1, 12);
}

// The credits roll fades each line out above the band its prompt stands on.
TEST_P(WaitingTexts, CreditsStopShortOfThePrompt) {
    FrontEnd& front = game->frontEnd;
    ASSERT_FALSE(front.creditLines.empty());
    front.state = Credits, front.step = 2, front.fadeA = 1, front.fadeB = 0;
    const float sy = static_cast<float>(height) / 768.0f;
    int bright = 0;
    for (int scroll = 0; scroll < 120; scroll += 3) {
        front.creditScroll = scroll;
        game->Render();
        bright += CountPixels(0, 0, width * 55 / 100, static_cast<int>(44 * sy), [](Rgb c) { return c.Sum() > 150; });
    }
    EXPECT_EQ(bright, 0) << "no credit line shows in the band left of the prompt";
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, WaitingTexts, ::testing::Values(std::make_pair(640, 480), std::make_pair(1024, 768)));
}  // namespace
