// The game's own frames with its presentation on top, drawn by the real device and read
// back as they are presented: the stage intro panel, the HUD in play, a bomb blast, a
// score pop-up and a tally. With VORPEX_SCREENSHOT_DIR set, each frame is also kept there
// as a PNG.
#include <cstdlib>
#include "GlTestWindow.h"
#include "app/Game.h"
#include "platform/HeadlessPlatform.h"
#include "platform/PngFile.h"

namespace {
// Keeps a copy of every frame just before it is presented.
class ReadingBackDevice : public GlGraphicsDevice {
public:
    void Present() override {
        ReadFrame(width, height, frame);
        GlGraphicsDevice::Present();
    }
    int width = 0, height = 0;
    std::vector<uint32_t> frame;
};

class PresentationFrames : public GlTestWindow {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Open(1024, 768));
        game = std::make_unique<Game>(Platform{&window, &keyboard, &shown, &clock, &sound});
        game->frontEnd.useUI = false;  // the frames are of play: no logos or menus
        game->Init();
    }
    void TearDown() override {
        if (game) game->Shutdown();
    }
    void Frame(const char* name) {
        game->Render();
        if (const char* dir = std::getenv("VORPEX_SCREENSHOT_DIR"))
            SavePngFile(std::string(dir) + "/" + name + ".png", shown.width, shown.height, shown.frame);
    }
    Rgb At(int x, int yFromBottom) const {
        const uint32_t p = shown.frame[static_cast<size_t>(shown.height - 1 - yFromBottom) * shown.width + x];
        return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)};
    }
    // Pixels of the last frame that differ from `before` by more than a little.
    int ChangedPixels(const std::vector<uint32_t>& before) const {
        int changed = 0;
        for (size_t i = 0; i < before.size() && i < shown.frame.size(); ++i) {
            const uint32_t a = before[i], b = shown.frame[i];
            int d = 0;
            for (int shift : {0, 8, 16}) d += std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255));
            if (d > 60) ++changed;
        }
        return changed;
    }
    void StartPlaying() {
        game->run.mode = StageRun::Playing;
        game->intro.counter = 0;
    }

    ScriptedKeyboard keyboard;
    ReadingBackDevice shown;
    ManualClock clock;
    RecordingSoundDevice sound;
    std::unique_ptr<Game> game;
};

TEST_F(PresentationFrames, StageOneIntroShowsItsWhitePanelInTheMiddle) {
    for (int i = 0; i < 400 && game->intro.counter < 15; ++i) game->Update();
    ASSERT_EQ(game->intro.counter, 15);
    ASSERT_EQ(game->run.mode, StageRun::StageIntro);
    Frame("stage_intro");
    const Rgb centre = At(512, 330);
    EXPECT_GT(centre.Sum(), 3 * 150);  // the panel over the arena, at 200 of 255 opacity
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
}  // namespace
