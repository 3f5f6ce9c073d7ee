// The game's own frames with its presentation on top, drawn by the real device and read
// back as they are presented: the stage intro panel, the HUD in play, a bomb blast, a
// score pop-up and a tally. With VORPEX_SCREENSHOT_DIR set, each frame is also kept there
// as a PNG.
#include "PresentationFrames.h"
#include "rules/Stages.h"

namespace {
TEST_F(PresentationFrames, StageOneIntroShowsItsWhitePanelInTheMiddle) {
    for (int i = 0; i < 400 && game->intro.counter < 15; ++i) game->Update();
    ASSERT_EQ(game->intro.counter, 15);
    ASSERT_EQ(game->run.mode, StageRun::StageIntro);
    Frame("stage_intro");
    const HudView view = game->HudState();
    const HudBox panel = IntroPanelBox(view.renderer, 1, IntroLines(1, view.controls));
    // The panel over the arena, at 200 of 255 opacity, left of its centred lines.
    EXPECT_GT(At(static_cast<int>(panel.x0) + 12, 384).Sum(), 3 * 150);
    // Its frame runs through none of the status bars (the hint strip waits for play).
    for (const HudBox& box : ShownStatusBarBoxes(view.renderer, view.run, false))
        EXPECT_FALSE(Overlap(panel, box)) << box.name;
}

TEST_F(PresentationFrames, HudInPlayShowsGreenHealthPipsAtTheTop) {
    StartPlaying();
    game->run.stats.displayedScore = 12345;
    game->run.stats.pot = 750;
    game->run.stats.potTimer = 40;
    game->run.stats.multiplier = 3;
    game->run.stats.chainTimer = 100;
    game->Update();
    Frame("hud_in_play");
    const PipLayout pip = HealthPip(0, game->run.stats.health.value, game->hud.healthPulse);
    const Rgb colour = At(static_cast<int>(pip.centreX), static_cast<int>(pip.centreY));
    EXPECT_GT(colour.g, colour.r + 60);
    EXPECT_GT(colour.g, colour.b + 60);
}

TEST_F(PresentationFrames, BombBlastAndScorePopupChangeTheViewWhereTheyStand) {
    StartPlaying();
    game->Update();
    game->Render();
    const std::vector<uint32_t> plain = shown.frame;
    const Vec3 centre = game->renderer.camera.target;
    game->effects.CreateEffect(BlastSpikesEffect, centre);
    game->effects.CreateEffect(BlastSmokeEffect, centre);
    for (int i = 0; i < 8; ++i) game->Update();
    Frame("bomb_blast");
    EXPECT_GT(ChangedPixels(plain), 20000);
    for (int i = 0; i < 40; ++i) game->Update();
    game->effects.ClearEffects();

    game->scorePopups.AddScorePopup(centre, 250, 3);
    for (int i = 0; i < 8; ++i) {
        game->Update();
        if (i < 7) game->Render();
    }
    Frame("score_popup");
    int yellow = 0;
    for (uint32_t p : shown.frame)
        if (((p >> 16) & 255) > 200 && ((p >> 8) & 255) > 200 && (p & 255) < 80) ++yellow;
    EXPECT_GT(yellow, 200);
}

TEST_F(PresentationFrames, StageTallyStacksItsChipsOnTheGauge) {
    StartPlaying();
    game->Update();
    game->run.mode = StageRun::StageTally;
    game->tally.phase = 1;
    game->tally.step = 6;
    game->tally.chips = 28;
    for (int i = 0; i < 28; ++i) game->tally.colours[i] = i % 5;
    game->tally.counter = 20;
    Frame("stage_tally");
    const TextureSlot& top = game->renderer.textures[30];
    const TextureSlot& bottom = game->renderer.textures[31];
    ASSERT_GT(top.imageWidth, 0);
    const float x = (1024.0f - static_cast<float>(top.imageWidth)) / 2.0f + 32.0f;
    const float y = 768.0f - 75.0f - static_cast<float>(top.imageHeight + bottom.imageHeight) - 8.0f;
    const TextureSlot& chip = game->renderer.textures[32];
    // The middle of the tenth chip is not the backdrop.
    const Rgb c = At(static_cast<int>(x + chip.imageWidth / 2.0f), static_cast<int>(y + 15.0f * 9 + chip.imageHeight / 2.0f));
    const Rgba backdrop = game->renderer.BackdropColor();
    EXPECT_GT(std::abs(c.r - static_cast<int>(backdrop.r * 255)) + std::abs(c.g - static_cast<int>(backdrop.g * 255)) +
                  std::abs(c.b - static_cast<int>(backdrop.b * 255)),
              60);
}

TEST_F(PresentationFrames, BonusStageCounterFadesInShowingTheEnemiesLeft) {
    GoToStage(game->run, *game->stageWorld, 10);
    StartPlaying();
    for (int i = 0; i < 31; ++i) {
        game->Update();
        game->Render();
    }
    EXPECT_EQ(game->hud.counterAlpha, 1.0f);
    Frame("bonus_counter");
    // "Enemies Left:" over its number, in HUD red across the middle of the lower screen.
    const int red = CountPixels(312, 20, 712, 160, [](Rgb c) { return c.r > 200 && c.g < 90 && c.b < 90; });
    EXPECT_GT(red, 800);
}

TEST_F(PresentationFrames, HintStripIsASolidBlackBandAcrossTheTop) {
    StartPlaying();
    game->run.hintsOn = true;  // a new player: the first hint, how to walk
    // Once the player has landed: falling in, the ring at its feet passes behind the strip,
    // which gives way to it for a moment.
    for (int i = 0; i < 45; ++i) {
        game->Update();
        game->Render();
    }
    Frame("hint_strip");
    // Inside the band nothing of the world shows: every pixel is the black band or the
    // white text on it, some shade of grey.
    const int coloured = CountPixels(0, 750, 1024, 766, [](Rgb c) {
        return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 30;
    });
    EXPECT_EQ(coloured, 0);
    EXPECT_GT(CountPixels(0, 750, 1024, 766, [](Rgb c) { return c.Sum() > 600; }), 200) << "the text shows";
}

TEST_F(PresentationFrames, OverlayPanelFadesPlayInAndBlacksOutTheArenaOnPause) {
    StartPlaying();
    game->Update();
    auto blackShare = [&] {
        return CountPixels(0, 300, 1024, 740, [](Rgb c) { return c.Sum() < 30; }) * 100 / (1024 * 440);
    };
    Frame("play");
    ASSERT_LT(blackShare(), 20);

    // Play starts under the full overlay and fades it out.
    game->frontEnd.overlayAlpha = 1.0f;
    game->frontEnd.EnterState(game->FrontEndView(), InGame);
    game->run.mode = StageRun::Playing;
    game->Update();
    Frame("play_fading_in");
    EXPECT_GT(blackShare(), 50);
    for (int i = 0; i < 30; ++i) game->Update();
    Frame("play_faded_in");
    EXPECT_LT(blackShare(), 20);

    // The pause screen: the bodies over a black panel, no arena.
    game->frontEnd.barProgress = 1.0f;  // the menu bar, grown on the title the menus skipped here
    game->frontEnd.EnterState(game->FrontEndView(), PauseMenu);
    game->run.mode = StageRun::Paused;
    for (int i = 0; i < 200 && game->frontEnd.step != 2; ++i) game->Update();
    ASSERT_EQ(game->frontEnd.step, 2);
    Frame("pause_screen");
    EXPECT_GT(blackShare(), 50);
}

// The screens laid out at other window sizes: the status bars for every score and health,
// and the title menu's carousel for every length of menu.
class ScreenLayout : public PresentationFrames, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override { OpenGame(GetParam().first, GetParam().second); }
};

TEST_P(ScreenLayout, NothingOnTheStatusBarsOverlaps) {
    StageRun& run = game->run;
    for (bool challenge : {false, true})
        for (int stage : {1, 10, 13, 14})
            for (int score : {0, 12345, 999999, 9999999})
                for (int health = 1; health <= run.stats.health.max; ++health) {
                    run.stage = stage, run.challengeRun = challenge;
                    run.stats.displayedScore = score, run.stats.health.value = health;
                    run.stats.pot = score, run.stats.multiplier = 8, run.enemiesLeft = 30, run.knockdowns = 999;
                    const std::vector<HudBox> boxes = StatusBarBoxes(game->renderer, run);
                    for (const HudBox& box : boxes) {
                        EXPECT_TRUE(box.x0 >= 0 && box.x1 <= 1024 && box.y0 >= 0 && box.y1 <= 768)
                            << box.name << " " << box.x0 << "," << box.y0 << " " << box.x1 << "," << box.y1;
                        for (const HudBox& other : boxes) {
                            if (&box >= &other) continue;
                            // The chain number's window is part of the banner's picture.
                            if (box.name == "banner" && other.name == "chain") {
                                EXPECT_TRUE(other.x0 >= box.x0 && other.x1 <= box.x1 && other.y0 >= box.y0 &&
                                            other.y1 <= box.y1);
                                continue;
                            }
                            ASSERT_FALSE(Overlap(box, other)) << box.name << " and " << other.name << ": stage "
                                                              << stage << " score " << score << " health " << health;
                        }
                    }
                }
    // The picture: a six-digit score with its pending points.
    StartPlaying();
    run.stage = 1, run.challengeRun = false;
    run.stats.displayedScore = 123456, run.stats.pot = 2500, run.stats.potTimer = 40, run.stats.multiplier = 3;
    run.stats.chainTimer = 100;
    run.stats.health.value = 7;
    game->Update();
    Frame(("hud_" + std::to_string(width) + "x" + std::to_string(height)).c_str());
}

TEST_P(ScreenLayout, TitleCarouselShowsEveryEntryOnceAndWhole) {
    FrontEnd& front = game->frontEnd;
    const std::vector<std::string> menus[] = {
        {kMenuPlay, kMenuChallenge, kMenuCredits, kMenuQuit},
        {kMenuPlay, kMenuContinue, kMenuChallenge, kMenuCredits, kMenuQuit},
        {kMenuPlay, kMenuContinue, kMenuChallenge, kMenuHighScores, kMenuCredits, kMenuCheat, kMenuQuit}};
    for (const auto& menu : menus) {
        front.items = menu;
        for (int centre = 0; centre < static_cast<int>(menu.size()); ++centre) {
            const auto places = front.CarouselLayout(game->renderer, centre);
            std::vector<std::pair<float, float>> spans;
            for (size_t i = 0; i < menu.size(); ++i) {
                float w = 0, h = 0;
                game->renderer.MeasureText(0, menu[i], places[i].scale, w, h);
                spans.push_back({places[i].x - w / 2, places[i].x + w / 2});
                EXPECT_GE(spans.back().first, 0.0f) << menu[i];
                EXPECT_LE(spans.back().second, 1024.0f) << menu[i];
                EXPECT_GT(places[i].alpha, 0) << menu[i];
            }
            for (size_t i = 0; i < spans.size(); ++i)
                for (size_t j = i + 1; j < spans.size(); ++j)
                    EXPECT_TRUE(spans[i].second <= spans[j].first || spans[j].second <= spans[i].first)
                        << menu[i] << " and " << menu[j] << " with " << menu[centre] << " selected";
        }
    }
    // The real title with four entries: no letters at the screen's edges.
    front.items = menus[0];
    front.EnterState(game->FrontEndView(), MainMenu);
    for (int i = 0; i < 200 && front.step != 2; ++i) game->Update();
    ASSERT_EQ(front.step, 2);
    front.menuHint.Show(front.MenuHintFor(front.SelectedEntry(), game->run));
    for (int i = 0; i < 12; ++i) {
        game->Update();
        game->Render();
    }
    Frame(("title_" + std::to_string(width) + "x" + std::to_string(height)).c_str());
    // The entries' row along the bottom band; the small ones are grey on black.
    const int rowTop = height * 120 / 768;
    auto bright = [](Rgb c) { return c.Sum() > 150; };
    EXPECT_EQ(CountPixels(0, 0, 3, rowTop, bright), 0);
    EXPECT_EQ(CountPixels(width - 3, 0, width, rowTop, bright), 0);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, ScreenLayout,
                         ::testing::Values(std::make_pair(1024, 768), std::make_pair(640, 480),
                                           std::make_pair(1920, 1080)));
}  // namespace
