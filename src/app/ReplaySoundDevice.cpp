/*
 * Forwards to the player's device, noting the streams opened here so that Close ends just those.
 */
#include "app/ReplaySoundDevice.h"

void ReplaySoundDevice::Close() {
    for (SoundStream* stream : streams) device.CloseStream(stream);
    streams.clear();
}

SoundSample* ReplaySoundDevice::LoadSample(int slot, const std::string& path) {
    if (!live) return nullptr;
    auto found = samples.find(path);
    // Keyed by path, so the slot counts only at the first load; a null result is held too and not
    // retried.
    if (found == samples.end()) found = samples.emplace(path, device.LoadSample(slot, path)).first;
    return found->second;
}

SoundStream* ReplaySoundDevice::OpenStream(const std::string& path, unsigned mode) {
    SoundStream* stream = live ? device.OpenStream(path, mode) : nullptr;
    if (stream) streams.insert(stream);
    return stream;
}

bool ReplaySoundDevice::CloseStream(SoundStream* stream) {
    streams.erase(stream);
    return device.CloseStream(stream);
}
