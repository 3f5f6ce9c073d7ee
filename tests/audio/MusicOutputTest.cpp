// The sound system on the real device, heard through OpenAL Soft's file output: asking for
// the song that plays leaves it running, the wind-down is heard as falling pitch and then
// silence, the wind-up brings the pitch back, and with music off effects still sound.
#include <gtest/gtest.h>
#include <chrono>
#include <memory>
#include <thread>
#include "audio/AudioTestSupport.h"
#include "audio/SoundSystem.h"
#include "platform/OpenAlSoundDevice.h"
#include "support/ScopedWorkingDirectory.h"

namespace {
using Clock = std::chrono::steady_clock;

void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A private game folder: "Level1Song" is four 0.15 s steps (400, 600, 800, 1000 Hz),
// "Level2Song" a steady 440 Hz tone, and the first hit effect a 1 kHz beep.
class MusicOutput : public ::testing::Test {
protected:
    void SetUp() override {
        WaveOutput::Get().Ready();
        folder.Write("Data/MusicPlaylist.dat", "Level1Song = stairs.wav\nLevel2Song = tone.wav\n");
        mkdir("Sound", 0755);
        mkdir("Sound/Music", 0755);
        mkdir("Sound/Effects", 0755);
        WriteWav("Sound/Music/stairs.wav", Concatenate({Tone(400, 0.15, 0.5f), Tone(600, 0.15, 0.5f),
                                                        Tone(800, 0.15, 0.5f), Tone(1000, 0.15, 0.5f)}));
        WriteWav("Sound/Music/tone.wav", Tone(440, 1.0, 0.5f));
        WriteWav("Sound/Effects/AttackHit1.wav", Tone(1000, 0.3, 0.5f));
    }
    SoundSystem& Start(int musicVolume) {
        folder.Write("Data/SNDConfig.dat", "MusicVolume = " + std::to_string(musicVolume) + "\n");
        sound = std::make_unique<SoundSystem>(&device);
        sound->StartSound();
        EXPECT_TRUE(sound->ready);
        return *sound;
    }
    // The whole output, with time 0 moved to the moment the first sound began.
    std::vector<float> Heard() {
        sound->Close();
        std::vector<float> out = WaveOutput::Get().Read();
        const double onset = Onset(out, 0.05f);
        EXPECT_GE(onset, 0.0) << "nothing was heard";
        out.erase(out.begin(), out.begin() + static_cast<long>(std::max(onset, 0.0) * kRate));
        return out;
    }
    // Updates the music once per game frame for the given number of frames.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            sound->UpdateMusic();
            Wait(1.0 / 30);
        }
    }

    ScopedWorkingDirectory folder;
    OpenAlSoundDevice device;
    std::unique_ptr<SoundSystem> sound;
};
}  // namespace

TEST_F(MusicOutput, AskingForThePlayingSongLeavesItRunning) {
    SoundSystem& music = Start(10);
    music.ChangeSong("Level1Song");
    Wait(0.2);
    EXPECT_FALSE(music.PlaySong("Level1Song"));
    Wait(0.35);
    const std::vector<float> out = Heard();
    // A restart at 0.2 s would put the 400 and 600 Hz steps here instead.
    const float third = ToneLevel(out, 800, 0.32, 0.42);
    EXPECT_GT(third, 0.1f);
    EXPECT_GT(third, 4 * ToneLevel(out, 400, 0.32, 0.42));
    EXPECT_GT(third, 4 * ToneLevel(out, 600, 0.32, 0.42));
}

TEST_F(MusicOutput, WindDownFallsSilentAfter22UpdatesAndWindUpRestoresThePitch) {
    SoundSystem& music = Start(10);
    const Clock::time_point start = Clock::now();
    music.ChangeSong("Level2Song");
    Wait(0.3);
    music.HoldMusic(MusicHold::Pause);
    const double down = Since(start);
    Frames(21);
    EXPECT_FALSE(device.GetPaused(music.channel));
    Frames(1);
    EXPECT_TRUE(device.GetPaused(music.channel));
    const double rest = Since(start);
    Wait(0.3);
    music.ReleaseMusic(MusicHold::Pause);
    Frames(22);
    const double full = Since(start);
    Wait(0.3);
    const std::vector<float> out = Heard();

    EXPECT_NEAR(ZeroCrossingPitch(out, 0.05, 0.25), 440, 10);
    // Steps 3 to 7 of the wind-down, then steps 13 to 18: lower and lower.
    const double early = ZeroCrossingPitch(out, down + 0.1, down + 0.25);
    const double late = ZeroCrossingPitch(out, down + 0.45, down + 0.6);
    EXPECT_LT(early, 400);
    EXPECT_LT(late, early * 0.7);
    EXPECT_GT(late, 20);
    EXPECT_LT(Rms(out, rest + 0.05, rest + 0.25), 0.01f) << "silent at rest";
    EXPECT_NEAR(ZeroCrossingPitch(out, full + 0.05, full + 0.25), 440, 10);
    EXPECT_NEAR(Rms(out, full + 0.05, full + 0.25), Rms(out, 0.05, 0.25), 0.05);
}

TEST_F(MusicOutput, MusicOffOpensNoStreamWhileEffectsStillPlay) {
    SoundSystem& music = Start(0);
    EXPECT_FALSE(music.PlaySong("Level2Song"));
    music.StartSong();
    EXPECT_EQ(music.stream, nullptr);
    music.PlayEffect(SoundEffect::Hit);
    Wait(0.5);
    const std::vector<float> out = Heard();
    EXPECT_GT(ToneLevel(out, 1000, 0.05, 0.25), 0.1f);
    EXPECT_LT(ToneLevel(out, 440, 0.0, 0.4), 0.01f);
}

TEST_F(MusicOutput, TheMusicVolumeScalesWhatIsHeardAndAChangeReachesTheSongThatPlays) {
    SoundSystem& music = Start(5);
    music.ChangeSong("Level2Song");
    Wait(0.4);
    music.SetMusicVolume(10);
    Wait(0.4);
    const std::vector<float> out = Heard();
    // Volume 5 of 10 is a quarter of the full amplitude.
    EXPECT_NEAR(Rms(out, 0.05, 0.3) / Rms(out, 0.5, 0.75), 0.25, 0.04);
}
