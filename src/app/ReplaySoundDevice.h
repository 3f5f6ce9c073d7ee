// The sound device as a replay being watched sees it: the game the player left at the
// Replays list keeps the device open (its song paused meanwhile), so the watched game neither
// starts nor closes it; it closes only the songs it opened, and the effects it loads are
// decoded once for every replay watched in the process.
#pragma once
#include <map>
#include <set>
#include <string>
#include "platform/SoundDevice.h"

class ReplaySoundDevice : public SoundDevice {
public:
    // live: the device is started and playing for the player's own game.
    ReplaySoundDevice(SoundDevice& device, bool live) : device(device), live(live) {}
    ~ReplaySoundDevice() override { Close(); }

    bool Init(int, int, unsigned) override { return live; }
    void Close() override;
    SoundSample* LoadSample(int slot, const std::string& path) override;
    int PlaySound(int channel, SoundSample* sample) override { return device.PlaySound(channel, sample); }
    SoundStream* OpenStream(const std::string& path, unsigned mode) override;
    int PlayStream(int channel, SoundStream* stream) override { return device.PlayStream(channel, stream); }
    bool StopStream(SoundStream* stream) override { return device.StopStream(stream); }
    bool CloseStream(SoundStream* stream) override;
    bool SetStreamPosition(SoundStream* stream, unsigned position) override {
        return device.SetStreamPosition(stream, position);
    }
    int GetFrequency(int channel) override { return device.GetFrequency(channel); }
    bool SetFrequency(int channel, int hz) override { return device.SetFrequency(channel, hz); }
    bool GetPaused(int channel) override { return device.GetPaused(channel); }
    bool SetPaused(int channel, bool paused) override { return device.SetPaused(channel, paused); }
    void SetSampleGain(float gain) override { device.SetSampleGain(gain); }
    void SetStreamGain(float gain) override { device.SetStreamGain(gain); }

private:
    SoundDevice& device;
    bool live;
    std::map<std::string, SoundSample*> samples;
    std::set<SoundStream*> streams;
};
