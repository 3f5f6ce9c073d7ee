// The real sound device: OpenAL Soft mixes, libsndfile decodes. Each channel is one OpenAL
// source; samples are whole buffers; music streams are refilled by a small feeder thread so
// that a slow frame never starves the song. Or the mix comes back to the game instead of
// going to the speakers, a stretch at a time when asked for (OpenAL Soft's loopback device),
// so that a video gets the sound exactly as it would be heard, however slowly it is made.
#pragma once
#include <AL/al.h>
#include <AL/alc.h>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include "platform/OpenAlStream.h"
#include "platform/SoundDevice.h"

class OpenAlSoundDevice : public SoundDevice, public MixSource {
public:
    enum class Output { Speakers, Loopback };
    // The loopback mix: 16-bit stereo at this rate, whatever rate the game asks for.
    static constexpr int kLoopbackRate = 48000;

    explicit OpenAlSoundDevice(Output output = Output::Speakers) : output(output) {}
    ~OpenAlSoundDevice() override { Close(); }

    // The loopback mix; the speakers' never comes back.
    int MixRate() const override { return kLoopbackRate; }
    bool Mix(short* out, int frames) override;

    bool Init(int mixRate, int maxChannels, unsigned flags) override;
    void Close() override;
    // Only free slots are offered: a particular slot number is refused with null.
    SoundSample* LoadSample(int slot, const std::string& path) override;
    int PlaySound(int channel, SoundSample* sample) override;
    SoundStream* OpenStream(const std::string& path, unsigned mode) override;
    int PlayStream(int channel, SoundStream* stream) override;
    bool StopStream(SoundStream* stream) override;
    bool CloseStream(SoundStream* stream) override;
    bool SetStreamPosition(SoundStream* stream, unsigned position) override;
    int GetFrequency(int channel) override;
    bool SetFrequency(int channel, int hz) override;
    bool GetPaused(int channel) override;
    bool SetPaused(int channel, bool paused) override;
    void SetSampleGain(float gain) override;
    void SetStreamGain(float gain) override;

private:
    struct Sample : SoundSample {
        ALuint buffer = 0;
        int rate = 0;
    };
    struct Channel {
        ALuint source = 0;
        int rate = 0;       // the playing sound's own rate: pitch 1
        int frequency = 0;  // what the game last asked for
        bool paused = false;
        OpenAlStream* stream = nullptr;
    };

    // A channel to play on: the one asked for, or any that is silent. -1 when none.
    int PickChannel(int channel);
    bool Busy(const Channel& channel) const;
    void Prepare(int index, int rate, float gain);
    Channel* Find(int channel);
    Channel* ChannelOf(SoundStream* stream);
    OpenAlStream* Owned(SoundStream* stream);
    void FeedStreams();
    bool OpenOutput(int mixRate, int maxChannels);

    Output output;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<Channel> channels;
    float sampleGain = 1.0f, streamGain = 1.0f;
    std::vector<std::unique_ptr<Sample>> samples;
    std::vector<std::unique_ptr<OpenAlStream>> streams;
    std::mutex lock;
    std::thread feeder;
    std::atomic<bool> feeding{false};
};
