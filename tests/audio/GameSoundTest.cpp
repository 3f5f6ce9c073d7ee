// The game's calls into the sound system, headless from the shipped data: start-up starts
// the device and loads the effects, every update turns the music, the pause key winds the
// song down to rest, and shutdown closes the device.
#include <gtest/gtest.h>
#include "app/Game.h"
#include "app/KeyCodes.h"
#include "platform/HeadlessPlatform.h"

TEST(GameSound, StartUpdatePauseAndShutdownReachTheSoundSystem) {
    HeadlessPlatform devices;
    Game game{devices.Devices()};
    game.Init();
    EXPECT_EQ(devices.sound.calls.front(), "Init 44100 32 0");
    EXPECT_EQ(devices.sound.Count("LoadSample"), 23);
    EXPECT_TRUE(game.sound.ready);
    EXPECT_NE(game.sound.musicVolume, 0) << "the shipped settings switch music on";

    game.sound.ChangeSong("Level1Song");
    const int channel = game.sound.channel;
    ASSERT_NE(channel, -1);
    EXPECT_EQ(devices.sound.Count("OpenStream Sound/Music/"), 1);

    game.mode = Game::Playing;
    devices.keyboard.Press(Key::Escape);
    game.Update();
    EXPECT_EQ(game.mode, Game::Paused);
    EXPECT_TRUE(game.sound.stopping);
    for (int frame = 0; frame < 22; ++frame) game.Update();
    EXPECT_EQ(devices.sound.GetFrequency(channel), 100);
    EXPECT_TRUE(devices.sound.GetPaused(channel));

    game.Shutdown();
    EXPECT_EQ(devices.sound.calls.back(), "Close");
}
