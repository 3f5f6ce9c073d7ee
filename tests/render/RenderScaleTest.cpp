// The render scale: its setting as GFXConfig spells it, the automatic choice against
// pictures made slow and fast on purpose (in the whole game on the recording device, whose
// pictures cost what the test says), and that the scale never reaches the game itself.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "app/EndState.h"
#include "common/Random.h"
#include "core/Log.h"
#include "render/RenderScale.h"
#include "support/HeadlessGameTest.h"
#include "support/ScopedWorkingDirectory.h"

namespace {
// A section file of its own with the given lines, read back as GFXConfig is.
RenderScaleSetting SettingFrom(const std::string& lines) {
    ScopedWorkingDirectory folder;
    std::filesystem::create_directories("Data");
    std::ofstream("Data/GFXConfig.dat") << lines;
    return ReadRenderScaleSetting(ConfigFile("GFXConfig"));
}

class AutomaticScale : public HeadlessGameTest {
protected:
    // Draws pictures (with their game frames) and notes the scale of each.
    std::vector<int> Pictures(int count) {
        std::vector<int> scales;
        for (int i = 0; i < count; ++i) {
            Frame();
            scales.push_back(game.renderer.ShownRenderScale());
        }
        return scales;
    }
    static int Changes(const std::vector<int>& scales, size_t from = 0) {
        int changes = 0;
        for (size_t i = from + 1; i < scales.size(); ++i) changes += scales[i] != scales[i - 1];
        return changes;
    }
    // Pictures cost a fixed part and a part that grows with the pixels of the 3-D view.
    void Cost(double fixedMs, double msPerMegapixel) {
        devices.graphics.sceneFixedMs = fixedMs;
        devices.graphics.sceneMsPerMegapixel = msPerMegapixel;
    }
};
}  // namespace

TEST(RenderScaleSetting, ReadsAutoOrAPercentageAndFallsBackToAutoDownToFifty) {
    struct Case {
        const char* lines;
        bool automatic;
        int percent, floor;
    };
    const Case cases[] = {
        {"RenderScale = auto\nRenderScaleMin = 50\n", true, 100, 50},
        {"RenderScale = Auto\nRenderScaleMin = 35\n", true, 100, 35},
        {"RenderScale = 75\n", false, 75, 50},
        {"RenderScale = 25\n", false, 25, 50},
        {"RenderScale = 100\n", false, 100, 50},
        {"RenderScale = 24\n", true, 100, 50},
        {"RenderScale = 150\n", true, 100, 50},
        {"RenderScale = 75%\n", true, 100, 50},
        {"RenderScale = half\nRenderScaleMin = 5\n", true, 100, 50},
        {"", true, 100, 50},
    };
    for (const Case& c : cases) {
        const RenderScaleSetting setting = SettingFrom(c.lines);
        EXPECT_EQ(setting.automatic, c.automatic) << c.lines;
        if (!c.automatic) {
            EXPECT_EQ(setting.percent, c.percent) << c.lines;
        }
        EXPECT_EQ(setting.floor, c.floor) << c.lines;
    }
}

TEST_F(AutomaticScale, StepsDownWhilePicturesAreSlowAndBackUpWhenTheyAreFastWithoutFlickering) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    ASSERT_TRUE(game.renderer.RenderScale().automatic) << "the shipped setting";
    EXPECT_EQ(Changes(Pictures(100)), 0) << "until the drawing time is followed, the scale stays";
    EXPECT_EQ(game.renderer.ShownRenderScale(), 100);

    game.renderer.FollowDrawingTime(60);
    // At 1024x768, 8 ms and 20 ms a megapixel: 23.7 ms at 100 %, 16.8 at 75 %, 13.7 at 60 %;
    // 60 pictures a second leave 14.2 ms of each for drawing.
    Cost(8.0, 20.0);
    std::vector<int> slow = Pictures(600);
    EXPECT_EQ(slow.back(), 60);
    EXPECT_LE(Changes(slow), 3);
    EXPECT_EQ(Changes(slow, 200), 0) << "settled within a few seconds and stays";
    ASSERT_EQ(devices.graphics.targets.size(), 1u) << "one target, kept for the size";
    EXPECT_EQ(devices.graphics.targets.begin()->second.width, 614);
    EXPECT_EQ(devices.graphics.targets.begin()->second.height, 461);

    // Slower than any scale can help: down to the floor, never below it.
    Cost(30.0, 20.0);
    slow = Pictures(300);
    EXPECT_EQ(*std::min_element(slow.begin(), slow.end()), 50);
    EXPECT_EQ(slow.back(), 50);

    // Room again: back up to 100 %, straight to the window, and it stays there.
    Cost(2.0, 4.0);
    const std::vector<int> fast = Pictures(900);
    EXPECT_EQ(fast.back(), 100);
    EXPECT_TRUE(std::is_sorted(fast.begin(), fast.end())) << "only up, one step at a time";
    devices.graphics.calls.clear();
    Pictures(5);
    EXPECT_EQ(devices.graphics.Count("SetTarget 0"), 0) << "at 100 % nothing goes through a target";
}

TEST_F(AutomaticScale, NoisyPicturesNearTheEdgeDoNotMakeTheScaleSeeSaw) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    game.renderer.FollowDrawingTime(60);
    // Around the budget at 90 %, with a drawing time that jumps by up to a fifth either way
    // from picture to picture, as on a busy machine.
    std::vector<int> scales;
    for (int i = 0; i < 3000; ++i) {
        const double jitter = 1.0 + 0.2 * std::sin(i * 2.7);
        Cost(6.0 * jitter, 11.5 * jitter);
        Frame();
        scales.push_back(game.renderer.ShownRenderScale());
    }
    EXPECT_LE(Changes(scales, 600), 4) << "a rise that had to be taken back waits longer each time";
    EXPECT_GE(*std::min_element(scales.begin() + 600, scales.end()), 75);
}

// The same run twice from one seed, its pictures once at 100 % and once dropping in scale.
TEST(AutomaticScaleGame, ScaleChangesLeaveTheGameAsItWould) {
    struct Run {
        uint64_t hash = 0;
        int score = 0;
        int changes = 0;
    };
    auto play = [](double msPerMegapixel) {
        HeadlessPlatform devices;
        Game game(devices.Devices());
        game.frontEnd.useUI = false;
        devices.graphics.recording = false;
        devices.graphics.sceneFixedMs = 8.0;
        devices.graphics.sceneMsPerMegapixel = msPerMegapixel;
        SeedRandom(7);
        game.Init();
        game.renderer.FollowDrawingTime(60);
        Run run;
        int last = 100;
        for (int frame = 0; frame < 1500; ++frame) {
            // Through the intro, then an attack every few frames.
            devices.keyboard.keys[Key::Space] = (frame / 4) % 2 ? 0x80 : 0;
            game.Update();
            game.Render();
            run.changes += game.renderer.ShownRenderScale() != last;
            last = game.renderer.ShownRenderScale();
        }
        run.hash = WorldHash(game);
        run.score = game.run.stats.score;
        game.Shutdown();
        return run;
    };
    const Run sharp = play(0.0), scaled = play(40.0);
    EXPECT_EQ(sharp.changes, 0);
    EXPECT_GT(scaled.changes, 0);
    EXPECT_EQ(sharp.hash, scaled.hash);
    EXPECT_EQ(sharp.score, scaled.score);
}

TEST(ScaledViewDevice, WithoutOffScreenTargetsTheViewIsDrawnStraightToTheWindowSaidOnce) {
    ScopedWorkingDirectory folder;
    RecordingGraphicsDevice device;
    device.refuseTargets = true;
    Renderer renderer(device);
    ASSERT_TRUE(renderer.Initialise());
    device.backBufferWidth = 1024;
    device.backBufferHeight = 768;
    renderer.SetViewportBlend(0.0f);
    RenderScaleSetting half;
    half.automatic = false;
    half.percent = 50;
    renderer.SetRenderScale(half);
    OpenLog();
    for (int i = 0; i < 3; ++i) {
        renderer.BeginFrame(false);
        renderer.Begin3D();
        renderer.Begin2D();
        renderer.EndFrame();
        EXPECT_EQ(renderer.ShownRenderScale(), 100);
    }
    CloseLog();
    EXPECT_EQ(device.Count("CreateTarget 512x384"), 1) << "asked once";
    const long viewports = std::count_if(device.calls.begin(), device.calls.end(),
                                         [](const std::string& call) { return call.rfind("SetViewport", 0) == 0; });
    EXPECT_GE(viewports, 6);
    EXPECT_EQ(device.Count("SetViewport 0 0 1024 768"), viewports) << "the views on the window's own pixels";
    std::ifstream file("log.txt");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("cannot draw off screen"), std::string::npos) << text.str();
}
