// A silent sound device for tests and headless runs: it keeps channel state (rate, pause,
// which stream plays where) like the real one and records every request as a text line,
// so tests can check what the game asked to hear.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/SoundDevice.h"

class RecordingSoundDevice : public SoundDevice {
public:
    bool Init(int mixRate, int maxChannels, unsigned flags) override;
    void Close() override;
    // Succeeds when the file exists, like a real decoder on a good file.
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

    // Number of recorded lines that start with the given text.
    int Count(const std::string& prefix) const;

    // What Init reports; a test sets it false to play a machine without sound.
    bool startSucceeds = true;
    // The playback rate a stream reports when it starts.
    int streamRate = 44100;
    // The last gains asked for.
    float sampleGain = 1.0f, streamGain = 1.0f;
    std::vector<std::string> calls;

private:
    struct Recorded : SoundSample, SoundStream {
        std::string path;
    };
    struct Channel {
        int frequency = 0;
        bool paused = false;
        SoundStream* stream = nullptr;
    };

    Recorded* Keep(const std::string& path);
    const Recorded* Known(const void* handle) const;
    Channel* Find(int channel);
    int Pick(int channel);

    bool ready = false;
    std::vector<Channel> channels;
    std::vector<std::unique_ptr<Recorded>> handles;
    int nextChannel = 0;
};
