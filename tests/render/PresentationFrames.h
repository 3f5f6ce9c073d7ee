// Test helper: the real game in a real window, with every presented frame read back, for
// tests that look at the game's own screens. With VORPEX_SCREENSHOT_DIR set, each frame a
// test names is also kept there as a PNG.
#pragma once
#include <algorithm>
#include <cstdlib>
#include <memory>
#include "GlTestWindow.h"
#include "app/Game.h"
#include "platform/HeadlessPlatform.h"
#include "platform/PngFile.h"

// Keeps a copy of every frame just before it is presented; can play a context that makes no
// off-screen targets.
class ReadingBackDevice : public GlGraphicsDevice {
public:
    void Present() override {
        ReadFrame(width, height, frame);
        GlGraphicsDevice::Present();
    }
    TargetId CreateTarget(int w, int h) override { return refuseTargets ? 0 : GlGraphicsDevice::CreateTarget(w, h); }
    int width = 0, height = 0;
    std::vector<uint32_t> frame;
    bool refuseTargets = false;
};

class PresentationFrames : public GlTestWindow {
protected:
    void SetUp() override { OpenGame(1024, 768); }
    void OpenGame(int w, int h) {
        ASSERT_NO_FATAL_FAILURE(Open(w, h));
        game = std::make_unique<Game>(Platform{&window, &keyboard, &shown, &clock, &sound});
        game->frontEnd.useUI = false;  // the frames are of play: no logos or menus
        // The game sized for the window, as the settings would size both.
        game->renderer.FitScreen(w, h);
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
    // Pixels of the last frame inside a rectangle of the window (y from the bottom) that
    // pass a test.
    template <typename Test>
    int CountPixels(int x0, int y0, int x1, int y1, Test test) const {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) count += test(At(x, y)) ? 1 : 0;
        return count;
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

