// The song and the pause menu through every order of pausing, losing the window's focus,
// getting it back and resuming: the song plays in play and rests in the pause menu.
#include <string>
#include <vector>
#include "frontend/MenuGame.h"
#include "platform/GraphicsDevice.h"

namespace {
struct Order {
    const char* name;
    std::vector<std::string> steps;  // "pause", "resume", "away N" (focus gone for N frames)
};

const Order kOrders[] = {
    {"away in the pause menu", {"pause", "away 40", "resume"}},
    {"away while the menu opens", {"pause", "away 5", "resume"}},
    {"a flicker in play", {"away 5"}},
    {"away in play, then a pause", {"away 40", "pause", "resume"}},
    {"away in play, a flicker in the menu", {"away 40", "pause", "away 5", "away 5", "resume"}},
};
}  // namespace

class PauseMusic : public MenuGame {
protected:
    void Pause() {
        Tap(Key::Escape);
        ASSERT_TRUE(RunUntil([&] { return front().state == PauseMenu && front().step == 2; }, 200));
    }
    void Resume() {
        Tap(Key::Escape);
        ASSERT_TRUE(RunUntil([&] { return front().state == InGame; }, 200));
    }
    void Away(int frames) {
        devices.graphics.state = DeviceState::Lost;
        for (int i = 0; i < frames; ++i) Frame();
        devices.graphics.state = DeviceState::ReadyForReset;
        Frame();
        devices.graphics.state = DeviceState::Ready;
    }
    // Long enough for a whole wind-down or wind-up.
    void Settle() {
        for (int i = 0; i < 30; ++i) Frame();
    }
    bool SongPlaying() {
        const int channel = game().sound.channel;
        return !devices.sound.GetPaused(channel) && devices.sound.GetFrequency(channel) == game().sound.baseFrequency;
    }
    bool SongAtRest() {
        const int channel = game().sound.channel;
        return devices.sound.GetPaused(channel) && devices.sound.GetFrequency(channel) == SoundSystem::kRestFrequency;
    }
};

TEST_F(PauseMusic, EveryOrderOfPauseFocusAndResumeLeavesTheSongPlayingInPlayOnly) {
    for (const Order& order : kOrders) {
        SCOPED_TRACE(order.name);
        gamePointer.reset();
        ReachTitleMenu();
        PlayFromTitle();
        ASSERT_NE(game().sound.channel, -1);
        for (const std::string& step : order.steps) {
            if (step == "pause") {
                Pause();
            } else if (step == "resume") {
                Settle();
                EXPECT_TRUE(SongAtRest()) << "in the pause menu before resuming";
                Resume();
            } else {
                Away(std::stoi(step.substr(5)));
            }
        }
        Settle();
        EXPECT_EQ(game().run.mode, StageRun::Playing);
        EXPECT_TRUE(SongPlaying()) << "in play at the end";
    }
}
