// The recording sound device: channel bookkeeping without any mixing.
#include "platform/HeadlessSoundDevice.h"
#include <filesystem>

// Plays sound on paper: requests are appended to `calls` as text, and a small table of channels
// remembers rate, pause and stream. Loading or opening goes through Keep, which makes a handle;
// playing looks that handle up with Known, chooses a channel with Pick and overwrites its entry.
// Init has to succeed first, since without it there are no channels and Keep returns null.
// Requests are logged before they are checked, so refused ones show up too, with "?" in place of
// an unknown handle's path.
bool RecordingSoundDevice::Init(int mixRate, int maxChannels, unsigned flags) {
    calls.push_back("Init " + std::to_string(mixRate) + " " + std::to_string(maxChannels) + " " +
                    std::to_string(flags));
    ready = startSucceeds && maxChannels > 0;
    channels.assign(ready ? maxChannels : 0, Channel{});
    return ready;
}

// Frees the handles, so pointers given out earlier are unknown from here on. The log stays, so a
// test can still read it after shutdown.
void RecordingSoundDevice::Close() {
    calls.push_back("Close");
    ready = false;
    channels.clear();
    handles.clear();
}

// The file's contents are not opened, only its existence is checked, and the error_code overload
// turns a file system error into a null result instead of an exception. Handles sit behind
// unique_ptr so their addresses hold when the vector grows.
RecordingSoundDevice::Recorded* RecordingSoundDevice::Keep(const std::string& path) {
    std::error_code error;
    if (!ready || !std::filesystem::is_regular_file(path, error)) return nullptr;
    handles.push_back(std::make_unique<Recorded>());
    handles.back()->path = path;
    return handles.back().get();
}

// Compares addresses without following the pointer, so a stale or null handle just yields null.
// Both bases are tried because the SoundSample and SoundStream parts of one Recorded can have
// different addresses.
const RecordingSoundDevice::Recorded* RecordingSoundDevice::Known(const void* handle) const {
    for (const auto& owned : handles)
        if (handle == static_cast<const SoundSample*>(owned.get()) ||
            handle == static_cast<const SoundStream*>(owned.get()))
            return owned.get();
    return nullptr;
}

RecordingSoundDevice::Channel* RecordingSoundDevice::Find(int channel) {
    if (channel < 0 || channel >= static_cast<int>(channels.size())) return nullptr;
    return &channels[channel];
}

int RecordingSoundDevice::Pick(int channel) {
    if (channel != kFreeSlot) return Find(channel) ? channel : -1;
    // Nothing ever finishes here, so free channels are handed out round-robin, skipping
    // those that carry a stream.
    for (size_t tried = 0; tried < channels.size(); ++tried) {
        int candidate = nextChannel;
        // Moves on before the test, so the next search starts after this candidate. With three
        // channels and a stream on 1, starting at 0, the picks run 0, 2, 0.
        nextChannel = (nextChannel + 1) % static_cast<int>(channels.size());
        if (!channels[candidate].stream) return candidate;
    }
    return -1;
}

SoundSample* RecordingSoundDevice::LoadSample(int slot, const std::string& path) {
    calls.push_back("LoadSample " + std::to_string(slot) + " " + path);
    return Keep(path);
}

int RecordingSoundDevice::PlaySound(int channel, SoundSample* sample) {
    const Recorded* known = Known(sample);
    calls.push_back("PlaySound " + (known ? known->path : std::string("?")));
    // An unknown sample does not reach Pick, so it uses up no round-robin turn.
    int index = known ? Pick(channel) : -1;
    if (index >= 0) channels[index] = Channel{44100, false, nullptr};
    return index;
}

SoundStream* RecordingSoundDevice::OpenStream(const std::string& path, unsigned mode) {
    calls.push_back("OpenStream " + path + " " + std::to_string(mode));
    return Keep(path);
}

int RecordingSoundDevice::PlayStream(int channel, SoundStream* stream) {
    const Recorded* known = Known(stream);
    calls.push_back("PlayStream " + (known ? known->path : std::string("?")));
    if (!known) return -1;
    // Leaving the old channel before picking keeps a stream on one channel at most, and lets that
    // channel be chosen again.
    for (Channel& previous : channels)
        if (previous.stream == stream) previous = Channel{};
    int index = Pick(channel);
    if (index >= 0) channels[index] = Channel{streamRate, false, stream};
    return index;
}

bool RecordingSoundDevice::StopStream(SoundStream* stream) {
    const Recorded* known = Known(stream);
    calls.push_back("StopStream " + (known ? known->path : std::string("?")));
    for (Channel& channel : channels)
        if (channel.stream == stream) channel = Channel{};
    return known != nullptr;
}

bool RecordingSoundDevice::CloseStream(SoundStream* stream) {
    const Recorded* known = Known(stream);
    calls.push_back("CloseStream " + (known ? known->path : std::string("?")));
    if (!known) return false;
    // Channels let go before the handle is destroyed, so none keeps a dangling pointer.
    for (Channel& channel : channels)
        if (channel.stream == stream) channel = Channel{};
    for (auto it = handles.begin(); it != handles.end(); ++it)
        if (it->get() == known) {
            handles.erase(it);
            break;
        }
    return true;
}

bool RecordingSoundDevice::SetStreamPosition(SoundStream* stream, unsigned position) {
    const Recorded* known = Known(stream);
    calls.push_back("SetStreamPosition " + (known ? known->path : std::string("?")) + " " +
                    std::to_string(position));
    return known != nullptr;
}

int RecordingSoundDevice::GetFrequency(int channel) {
    Channel* found = Find(channel);
    return found ? found->frequency : 0;
}

bool RecordingSoundDevice::SetFrequency(int channel, int hz) {
    calls.push_back("SetFrequency " + std::to_string(channel) + " " + std::to_string(hz));
    Channel* found = Find(channel);
    if (found) found->frequency = hz;
    return found != nullptr;
}

bool RecordingSoundDevice::GetPaused(int channel) {
    Channel* found = Find(channel);
    return found && found->paused;
}

bool RecordingSoundDevice::SetPaused(int channel, bool paused) {
    calls.push_back("SetPaused " + std::to_string(channel) + " " + (paused ? "1" : "0"));
    Channel* found = Find(channel);
    if (found) found->paused = paused;
    return found != nullptr;
}

// Matches plain text, not whole words: "SetFrequency 1" also counts a line for channel 12.
int RecordingSoundDevice::Count(const std::string& prefix) const {
    int count = 0;
    for (const std::string& call : calls)
        if (call.compare(0, prefix.size(), prefix) == 0) ++count;
    return count;
}

void RecordingSoundDevice::SetSampleGain(float gain) {
    // to_string writes six decimals, so a gain of 0.5 is logged as "SetSampleGain 0.500000".
    calls.push_back("SetSampleGain " + std::to_string(gain));
    sampleGain = gain;
}

void RecordingSoundDevice::SetStreamGain(float gain) {
    calls.push_back("SetStreamGain " + std::to_string(gain));
    streamGain = gain;
}
