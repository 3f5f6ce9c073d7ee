// Pictures apart from game frames: a slow picture costs the game no real time while the
// catch-up allows, pictures between game frames come at the rate asked for, and at 30 a
// second the pictures are exactly those of a loop that draws once per game frame.
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include "app/Application.h"
#include "app/EndState.h"
#include "app/Game.h"
#include "app/PicturePacing.h"
#include "app/Replay.h"
#include "app/ReplayKeyboards.h"
#include "common/Random.h"
#include "core/ConfigFile.h"
#include "core/KeyCodes.h"
#include "core/UserPaths.h"
#include "core/Version.h"
#include "render/Effects.h"
#include "platform/HeadlessPlatform.h"
#include "ReplayTestSupport.h"

namespace {
// A run of `frames` game frames in stage 1 with no key held.
Replay IdleRun(uint32_t frames) {
    Replay replay;
    replay.version = GameVersion();
    replay.seed = 11;
    replay.startStage = 1;
    replay.menus = false;
    const uint8_t nothing[256] = {};
    for (uint32_t i = 0; i < frames; ++i) replay.AddFrame(nothing);
    return replay;
}

// Sets a display setting for one test and forgets it afterwards.
struct GraphicsSetting {
    GraphicsSetting(const std::string& key, const std::string& value) : key(key) {
        ConfigFile::Override("GFXConfig", key, value);
    }
    ~GraphicsSetting() { ConfigFile::Override("GFXConfig", key, ""); }
    std::string key;
};
}  // namespace

TEST(FrameClock, CatchUpKeepsTheRhythmUntilTooFarBehind) {
    struct Case {
        int maxCatchUp;
        uint32_t slowUntil;       // the clock after a slow picture
        int framesAtOnce;         // game frames that can then start without waiting
        uint32_t nextDue;
    };
    const Case cases[] = {
        {1, 1100, 1, 1133},  // no catch-up: the game falls behind real time
        {4, 1100, 3, 1132},  // 67 ms late: the missed frames run back to back
        {4, 1300, 4, 1333},  // further behind than four frames: four run, the rest is dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxCatchUp);
        ManualClock clock;
        clock.now = 1000;
        FrameClock frames;
        frames.maxCatchUp = c.maxCatchUp;
        frames.Start(clock);
        clock.now = c.slowUntil;
        int atOnce = 0;
        do {
            frames.WaitForFrame(clock);
            ++atOnce;
        } while (frames.FrameDue(clock));
        EXPECT_EQ(clock.now, c.slowUntil);
        EXPECT_EQ(atOnce, c.framesAtOnce);
        EXPECT_EQ(frames.dueTick, c.nextDue);
    }
}

TEST(PicturePacing, PicturesComeAtTheRateAskedForBetweenGameFrames) {
    struct Case {
        int maxFps;
        bool vsync;
        int refresh;
        int perSecond;
    };
    const Case cases[] = {{0, true, 144, 144}, {0, false, 144, 0}, {60, true, 144, 60}, {30, false, 0, 30}, {0, true, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(PicturesPerSecond(c.maxFps, c.vsync, c.refresh), c.perSecond);

    for (int perSecond : {60, 144}) {
        ManualClock clock;
        FrameClock frames;
        frames.Start(clock);
        PicturePacing pacing(perSecond);
        int pictures = 0;
        while (clock.now < 990) {  // thirty game frames
            frames.WaitForFrame(clock);
            pacing.Drawn(clock);
            ++pictures;
            while (pacing.WaitForPicture(clock, frames)) {
                pacing.Drawn(clock);
                ++pictures;
            }
        }
        EXPECT_NEAR(pictures, perSecond, perSecond / 20 + 1) << perSecond;
    }
    EXPECT_FALSE(PicturePacing(30).Between());
    EXPECT_TRUE(PicturePacing(0).Between());
}

TEST(PicturePacing, SlowPicturesDoNotSlowTheGameWhileItCanCatchUp) {
    struct Case {
        const char* maxCatchUp;
        uint32_t fromMs, toMs;  // real time for ten seconds of game time
        int gameFps;            // as the overlay shows them at the end
    } cases[] = {{"4", 10000, 11000, 30}, {"1", 29000, 31000, 10}};
    const Replay run = IdleRun(300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxCatchUp);
        char pattern[] = "/tmp/vorpex-pacing-XXXXXX";
        const std::string folder = mkdtemp(pattern);
        SetUserDataFolder(folder);
        GraphicsSetting catchUp("MaxCatchUp", c.maxCatchUp);
        HeadlessPlatform devices;
        SlowDevice slow(devices.clock);
        Platform platform = devices.Devices();
        platform.graphics = &slow;
        Game game(platform);
        RunSetup setup;
        setup.replay = &run;
        EndState played;
        RunApplication(game, setup, &played);
        EXPECT_EQ(played.frames, 300u);
        EXPECT_GE(devices.clock.now, c.fromMs);
        EXPECT_LE(devices.clock.now, c.toMs);
        EXPECT_NEAR(game.statistics.gameFrames.perSecond, c.gameFps, 1);
        EXPECT_NEAR(game.statistics.fps, c.gameFps, 1);
        EXPECT_EQ(game.statistics.pictures.perSecond, 10);
        // Every picture took three refreshes of the headless screen's 30 a second.
        std::ifstream slowLog(folder + "/slowlog.txt");
        std::string line;
        ASSERT_TRUE(std::getline(slowLog, line));
        EXPECT_EQ(line, "Slow picture: 100 ms, the screen refreshes every 33 ms");
        SetUserDataFolder("");
        std::filesystem::remove_all(folder);
    }
}

TEST(PicturePacing, ThirtyPicturesASecondDrawWhatOnePicturePerGameFrameDrew) {
    const Replay run = IdleRun(120);
    std::vector<std::string> paced;
    {
        GraphicsSetting cap("MaxFPS", "30");
        HeadlessPlatform devices;
        devices.window.refreshRate = 144;
        Game game(devices.Devices());
        RunSetup setup;
        setup.replay = &run;
        RunApplication(game, setup);
        EXPECT_EQ(devices.graphics.presentCount, 120);
        paced = devices.graphics.calls;
    }
    // The loop as it was: one Update and one Render per game frame.
    HeadlessPlatform devices;
    ReplayKeyboard keys(run);
    Platform platform = devices.Devices();
    platform.keyboard = &keys;
    Game game(platform);
    game.frontEnd.useUI = false;
    game.frontEnd.watching = true;  // as a replay plays back
    SeedRandom(run.seed);
    ASSERT_TRUE(devices.window.Create(0, 0, false, "", ""));
    game.Init();
    for (int frame = 0; frame < 120; ++frame) {
        game.Update();
        game.Render();
    }
    const std::vector<std::string>& plain = devices.graphics.calls;
    ASSERT_LE(plain.size(), paced.size());
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), paced.begin()));
}

// A press the picture acts on counts once, even when it fell in a game frame that caught
// up without a picture of its own, and a further picture of the same frame adds nothing.
TEST(PicturePacing, APressInAFrameWithoutAPictureReachesTheNextPicture) {
    HeadlessPlatform devices;
    Game game(devices.Devices());
    game.frontEnd.useUI = false;
    game.Init();
    game.input.useDebugHotKeys = true;
    game.worldActive = true;
    for (int i = 0; i < 3; ++i) game.Update();
    ASSERT_TRUE(game.renderer.pass.showBoxes);
    devices.keyboard.Press(Key::F1);
    game.Update();  // a caught-up frame: no picture
    devices.keyboard.Release(Key::F1);
    game.Update();
    game.Render();
    EXPECT_FALSE(game.renderer.pass.showBoxes);
    game.RenderAgain();
    game.Update();
    game.Render();
    EXPECT_FALSE(game.renderer.pass.showBoxes);
}

// With a blast's BOOM lettering on screen, two fuses sparking (one of them going out half
// way) and a chain bonus counting up in the status bar, a game drawn once per game frame,
// one drawn three times per game frame and one drawn only every fourth (as when drawing
// falls behind) run the same game frames.
TEST(PicturePacing, HowOftenTheGameIsDrawnNeverChangesItsFrames) {
    struct Drawing {
        const char* name;
        int everyNthFrame;
        int againPerPicture;
    };
    const Drawing drawings[] = {{"once a frame", 1, 0}, {"three times a frame", 1, 2}, {"every fourth frame", 4, 0}};
    std::vector<std::pair<uint32_t, uint64_t>> ends;
    std::vector<std::vector<std::string>> sounds;
    for (const Drawing& drawing : drawings) {
        SCOPED_TRACE(drawing.name);
        HeadlessPlatform devices;
        Game game(devices.Devices());
        game.frontEnd.useUI = false;
        SeedRandom(5);
        game.Init();
        for (int frame = 0; frame < 3000 && game.run.mode != StageRun::Playing; ++frame) {
            frame % 2 == 0 ? devices.keyboard.Press(Key::Space) : devices.keyboard.Release(Key::Space);
            game.Update();
            game.Render();
        }
        devices.keyboard.ReleaseAll();
        ASSERT_EQ(game.run.mode, StageRun::Playing);
        game.effects.CreateEffect(BlastSmokeEffect, Vec3(0, -20, 0));
        // Made farthest first: the order they are drawn in is the other way round. Every
        // spark of both starts afresh on the second frame, from the generator, in the order
        // the fuses update in; the far fuse takes its sparks with it when it goes out.
        Effect* farFuse = game.effects.CreateEffect(FuseSparkEffect, game.renderer.camera.eye + Vec3(0, -40, 40));
        Effect* nearFuse = game.effects.CreateEffect(FuseSparkEffect, game.renderer.camera.eye + Vec3(0, -4, 4));
        for (Effect* fuse : {farFuse, nearFuse})
            for (Particle& spark : fuse->particles) spark.life = 2;
        game.run.stats.bonusQueue.push_back(BonusEvent{ChainBonus, 12, 82});
        devices.sound.calls.clear();
        for (int frame = 0; frame < 60; ++frame) {
            if (frame == 30) farFuse->finished = true;
            game.Update();
            if (frame % drawing.everyNthFrame != drawing.everyNthFrame - 1) continue;
            game.Render();
            for (int again = 0; again < drawing.againPerPicture; ++again) game.RenderAgain();
        }
        ends.emplace_back(RandomState(), WorldHash(game));
        sounds.push_back({});
        for (const std::string& call : devices.sound.calls)
            if (call.rfind("PlaySound", 0) == 0) sounds.back().push_back(call);
    }
    EXPECT_EQ(ends[1], ends[0]);
    EXPECT_EQ(ends[2], ends[0]);
    // The chain's count is heard the same, click for click, however often it is drawn.
    EXPECT_EQ(std::count(sounds[0].begin(), sounds[0].end(), "PlaySound Sound/Effects/chain_click.wav"), 12);
    EXPECT_EQ(std::count(sounds[0].begin(), sounds[0].end(), "PlaySound Sound/Effects/cha_ching.wav"), 1);
    EXPECT_EQ(sounds[1], sounds[0]);
    EXPECT_EQ(sounds[2], sounds[0]);
}

TEST(PicturePacing, BelowTheGamesRateOnlyAsManyPicturesAsAskedForAreDrawn) {
    for (int perSecond : {5, 10, 20}) {
        SCOPED_TRACE(perSecond);
        ManualClock clock;
        FrameClock frames;
        frames.Start(clock);
        PicturePacing pacing(perSecond);
        int pictures = 0;
        for (int frame = 0; frame < 90; ++frame) {  // three seconds of game frames
            frames.WaitForFrame(clock);
            if (!pacing.FramePictureDue(clock)) continue;
            pacing.Drawn(clock);
            ++pictures;
        }
        EXPECT_NEAR(pictures, 3 * perSecond, 1);
    }
}
