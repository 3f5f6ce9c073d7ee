// The real sound device, heard through OpenAL Soft's file output: effects reach the mix,
// a looping stream carries on past the end of its file, and a machine without any output
// device leaves the device unstarted. The file output runs in real time, so spans are short.
#include <gtest/gtest.h>
#include <chrono>
#include <thread>
#include "audio/AudioTestSupport.h"
#include "platform/OpenAlSoundDevice.h"
#include "support/ScopedWorkingDirectory.h"

namespace {
void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// Shipped sounds are reached through folder.previous, because the test itself runs in a folder of
// its own. The device is declared last and so is destroyed first.
class OpenAlOutput : public ::testing::Test {
protected:
    void SetUp() override { WaveOutput::Get().Ready(); }
    ScopedWorkingDirectory folder;
    OpenAlSoundDevice device;
};
}  // namespace

TEST_F(OpenAlOutput, PlayedEffectAppearsInTheWrittenAudio) {
    const std::vector<float> hit = Mono(folder.previous + "/Sound/Effects/AttackHit1.wav");
    ASSERT_FALSE(hit.empty());
    ASSERT_TRUE(device.Init(44100, 32, 0));
    SoundSample* sample = device.LoadSample(kFreeSlot, folder.previous + "/Sound/Effects/AttackHit1.wav");
    ASSERT_NE(sample, nullptr);
    // This pause puts silence ahead of the hit. Without it the onset could fall before the 0.05 s
    // that is asserted below.
    Wait(0.1);
    EXPECT_GE(device.PlaySound(kFreeSlot, sample), 0);
    Wait(0.5);
    // Closing comes before reading, so the output file is no longer being written when it is
    // examined.
    device.Close();

    const std::vector<float> out = WaveOutput::Get().Read();
    const double onset = Onset(out, 0.01f);
    ASSERT_GE(onset, 0.05) << "output should start silent and then carry the hit";
    // The hit is looked for only within 20 ms of the onset, so a match elsewhere in the output
    // does not count.
    EXPECT_GT(BestCorrelation(out, hit, onset - 0.02, onset + 0.02), 0.95);
}

TEST_F(OpenAlOutput, LoopingStreamCarriesOnPastTheEndOfItsFile) {
    // Four 0.15 s steps: a restart from the top is audible as the first step coming back.
    const double steps[] = {400, 600, 800, 1000};
    std::vector<std::vector<float>> parts;
    for (double hz : steps) parts.push_back(Tone(hz, 0.15, 0.5f));
    WriteWav("stairs.wav", Concatenate(parts));

    ASSERT_TRUE(device.Init(44100, 32, 0));
    SoundStream* stream = device.OpenStream("stairs.wav", kLoopNormal);
    ASSERT_NE(stream, nullptr);
    const int channel = device.PlayStream(kFreeSlot, stream);
    EXPECT_GE(channel, 0);
    EXPECT_EQ(device.GetFrequency(channel), 44100);
    // One pass of the file lasts 4 * 0.15 = 0.6 s, so this covers two whole passes and half of a
    // third.
    Wait(1.5);
    device.Close();

    const std::vector<float> out = WaveOutput::Get().Read();
    const double start = Onset(out, 0.05f);
    ASSERT_GE(start, 0.0);
    for (int pass = 0; pass < 2; ++pass) {
        for (int step = 0; step < 4; ++step) {
            // Each window skips 30 ms at both ends of its step to stay clear of the borders. For
            // pass 1, step 2 it runs from 0.93 to 1.02 s after the start.
            const double from = start + pass * 0.6 + step * 0.15 + 0.03, to = from + 0.09;
            for (int other = 0; other < 4; ++other) {
                if (other == step) continue;
                EXPECT_GT(ToneLevel(out, steps[step], from, to), 4 * ToneLevel(out, steps[other], from, to))
                    << "pass " << pass << " step " << step;
            }
        }
    }
    // The scan crosses both file ends, at 0.6 and 1.2 s, in 50 ms windows, and stops before the
    // 1.5 s of playing time are over.
    for (double t = start; t < start + 1.3; t += 0.05)
        EXPECT_GT(Rms(out, t, t + 0.05), 0.1) << "a gap in the loop at " << t - start << " s";
}

TEST_F(OpenAlOutput, OggSongStreamsAsItDecodes) {
    const std::string path = folder.previous + "/Sound/Music/StageOneRumble.ogg";
    const std::vector<float> song = Mono(path);
    ASSERT_GT(song.size(), 60u * kRate);
    ASSERT_TRUE(device.Init(44100, 32, 0));
    SoundStream* stream = device.OpenStream(path, kLoopNormal);
    ASSERT_NE(stream, nullptr);
    EXPECT_GE(device.PlayStream(kFreeSlot, stream), 0);
    Wait(0.8);
    device.Close();

    const std::vector<float> out = WaveOutput::Get().Read();
    const double songStart = Onset(song, 0.01f), heardStart = Onset(out, 0.01f);
    ASSERT_GE(heardStart, 0.0);
    const size_t from = static_cast<size_t>((songStart + 0.1) * kRate);
    // Both onsets use the same threshold, which cancels out any silence before the song. The 0.3 s
    // slice starts 0.1 s after the song's onset, so it is expected 0.1 s after the heard one, give
    // or take 30 ms.
    const std::vector<float> slice(song.begin() + from, song.begin() + from + kRate * 3 / 10);
    EXPECT_GT(BestCorrelation(out, slice, heardStart + 0.07, heardStart + 0.13), 0.95);
}

// After a failed Init each call must report failure by its own return value: null for a sample or
// stream, -1 for a channel, false for a setting.
TEST_F(OpenAlOutput, NoOutputDeviceLeavesTheDeviceUnstartedAndHarmless) {
    WaveOutput::Get().Unavailable();
    EXPECT_FALSE(device.Init(44100, 32, 0));
    EXPECT_EQ(device.LoadSample(kFreeSlot, folder.previous + "/Sound/Effects/AttackHit1.wav"), nullptr);
    EXPECT_EQ(device.PlaySound(kFreeSlot, nullptr), -1);
    EXPECT_EQ(device.OpenStream(folder.previous + "/Sound/Music/StageOneRumble.ogg", kLoopNormal), nullptr);
    EXPECT_FALSE(device.SetFrequency(0, 22050));
    EXPECT_FALSE(device.SetPaused(0, true));
}
