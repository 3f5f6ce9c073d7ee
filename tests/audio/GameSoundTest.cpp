// The game's calls into the sound system, headless from the shipped data: start-up starts
// the device, loads the effects and starts stage 1's song; stages switch songs only when the
// file changes; the pause key and a lost window wind the song down to rest, the window's
// return winds it up; shutdown closes the device.
#include <gtest/gtest.h>
#include "core/ConfigFile.h"
#include "app/Game.h"
#include "core/KeyCodes.h"
#include "platform/GraphicsDevice.h"
#include "platform/HeadlessPlatform.h"
#include "rules/Stages.h"

namespace {
std::string SongPath(const char* songName) {
    return "Sound/Music/" + ConfigFile("MusicPlaylist").GetString(songName);
}
}  // namespace

TEST(GameSound, StartUpStagesPauseAndShutdownReachTheSoundSystem) {
    HeadlessPlatform devices;
    Game game{devices.Devices()};
    game.frontEnd.useUI = false;  // straight into stage 1 and its song, no title music
    game.Init();
    EXPECT_EQ(devices.sound.calls.front(), "Init 44100 32 0");
    EXPECT_EQ(devices.sound.Count("LoadSample"), 24);
    EXPECT_TRUE(game.sound.ready);
    EXPECT_NE(game.sound.musicVolume, 0) << "the shipped settings switch music on";
    EXPECT_EQ(devices.sound.Count("PlayStream " + SongPath("Level1Song")), 1);
    ASSERT_NE(game.sound.channel, -1);

    GoToStage(game.run, *game.stageWorld, 7);
    GoToStage(game.run, *game.stageWorld, 8);
    EXPECT_EQ(devices.sound.Count("PlayStream " + SongPath("CreditSong")), 1)
        << "two bonus stages in a row share one unbroken song";
    GoToStage(game.run, *game.stageWorld, 1);
    EXPECT_EQ(devices.sound.Count("PlayStream " + SongPath("Level1Song")), 2);
    const int channel = game.sound.channel;

    game.run.mode = StageRun::Playing;
    devices.keyboard.Press(Key::Escape);
    game.Update();
    EXPECT_EQ(game.run.mode, StageRun::Paused);
    EXPECT_TRUE(game.sound.Stopping());
    for (int frame = 0; frame < 22; ++frame) game.Update();
    EXPECT_EQ(devices.sound.GetFrequency(channel), 100);
    EXPECT_TRUE(devices.sound.GetPaused(channel));

    game.Shutdown();
    EXPECT_EQ(devices.sound.calls.back(), "Close");
}

TEST(GameSound, ALostWindowWindsTheSongDownAndItsReturnWindsItUp) {
    HeadlessPlatform devices;
    Game game{devices.Devices()};
    game.frontEnd.useUI = false;  // straight into stage 1 and its song
    game.Init();
    const int channel = game.sound.channel;
    ASSERT_NE(channel, -1);

    devices.graphics.state = DeviceState::Lost;
    for (int frame = 0; frame < 30; ++frame) game.Update();
    EXPECT_TRUE(game.sound.Stopping());
    EXPECT_TRUE(devices.sound.GetPaused(channel));
    EXPECT_EQ(devices.sound.GetFrequency(channel), 100);

    devices.graphics.state = DeviceState::ReadyForReset;
    game.Update();
    devices.graphics.state = DeviceState::Ready;
    EXPECT_FALSE(game.sound.Stopping());
    for (int frame = 0; frame < 22; ++frame) game.Update();
    EXPECT_FALSE(devices.sound.GetPaused(channel));
    EXPECT_EQ(devices.sound.GetFrequency(channel), 44100);
}
