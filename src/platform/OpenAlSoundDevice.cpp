// OpenAL Soft behind the sound-device operations. All state sits behind one lock because
// the feeder thread touches the streams while the game calls in from the main thread.
#include "platform/OpenAlSoundDevice.h"
#include <AL/alext.h>
#include <sndfile.h>
#include "platform/RegularFile.h"
#include "platform/SoundFileBytes.h"
#include <algorithm>
#include <chrono>

namespace {
// Plays decoded samples and fed streams through a fixed pool of OpenAL sources, one per channel.
// Init opens the output, creates the sources and, for speakers, starts a thread that keeps
// refilling the streams; with the loopback output, Mix does that feeding and renders into the
// caller's memory. The play calls check the handle, take a channel with PickChannel, set it up
// with Prepare and then start the source. Samples and streams belong to the device, and the
// pointers handed out are valid until CloseStream or Close. The mutex is not recursive, so a
// method holding it must not call another that locks.
constexpr auto kFeedInterval = std::chrono::milliseconds(10);

// A paused source counts as playing here, because it still holds a sound that may be resumed.
bool Playing(ALuint source) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}
}  // namespace

// Fails without touching `sound` when the file cannot be opened. With more than two channels, or
// no samples at all, it also fails but leaves `sound` reset.
bool DecodeSoundFile(const std::string& path, DecodedSound& sound) {
    const std::unique_ptr<SoundFileBytes> bytes = SoundFileBytes::Open(path, FileLimit::kSound);
    if (!bytes) return false;
    SNDFILE* file = bytes->Handle();
    const SF_INFO& info = bytes->Info();
    sound = DecodedSound{};
    if (info.channels >= 1 && info.channels <= 2) {
        sound.channels = info.channels;
        sound.rate = info.samplerate;
        // Read in pieces until the decoder says it is done: some formats only estimate
        // their length up front.
        std::vector<short> piece(4096 * info.channels);
        sf_count_t got;
        // The decoder counts frames, not shorts: a full stereo piece is 4096 frames and adds 8192
        // shorts.
        while ((got = sf_readf_short(file, piece.data(), 4096)) > 0)
            sound.samples.insert(sound.samples.end(), piece.begin(), piece.begin() + got * info.channels);
    }
    return !sound.samples.empty();
}

// May fail with the device or context already set; Init then calls Close to release them. The
// loopback branch ignores mixRate and renders at kLoopbackRate as 16-bit stereo, the layout Mix
// hands to its caller.
bool OpenAlSoundDevice::OpenOutput(int mixRate, int maxChannels) {
    if (output == Output::Speakers) {
        device = alcOpenDevice(nullptr);
        if (!device) return false;
        const ALCint attributes[] = {ALC_FREQUENCY, mixRate, ALC_MONO_SOURCES, maxChannels,
                                     ALC_STEREO_SOURCES, maxChannels, 0};
        context = alcCreateContext(device, attributes);
        return context && alcMakeContextCurrent(context);
    }
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    const auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (!openLoopback || !(device = openLoopback(nullptr))) return false;
    const ALCint attributes[] = {ALC_FREQUENCY, kLoopbackRate, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_MONO_SOURCES, maxChannels,
                                 ALC_STEREO_SOURCES, maxChannels, 0};
    context = alcCreateContext(device, attributes);
    return context && alcMakeContextCurrent(context);
}

bool OpenAlSoundDevice::Init(int mixRate, int maxChannels, unsigned) {
    Close();
    if (!OpenOutput(mixRate, maxChannels)) {
        Close();
        return false;
    }
    // Clears any earlier error, so the check in the loop reports on alGenSources alone.
    alGetError();
    for (int i = 0; i < maxChannels; ++i) {
        Channel channel;
        alGenSources(1, &channel.source);
        // Running out of sources is not a failure: if 64 are wanted and 32 can be made, the device
        // works with 32 channels. Init gives up only when there are none.
        if (alGetError() != AL_NO_ERROR) break;
        // Effects are not placed in space: every source sits on the listener.
        alSourcei(channel.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(channel.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        channels.push_back(channel);
    }
    if (channels.empty()) {
        Close();
        return false;
    }
    // The loopback mix is made only when asked for, and its streams are fed then.
    if (output == Output::Loopback) return true;
    feeding = true;
    feeder = std::thread([this] {
        while (feeding) {
            FeedStreams();
            // Sleeps after FeedStreams has released the lock, so calls from the game can get in
            // between refills.
            std::this_thread::sleep_for(kFeedInterval);
        }
    });
    return true;
}

void OpenAlSoundDevice::Close() {
    feeding = false;
    // Joins before taking the lock, because the feeder needs that same lock to finish its last
    // round; the other way round, both would wait forever.
    if (feeder.joinable()) feeder.join();
    std::lock_guard<std::mutex> guard(lock);
    streams.clear();
    for (Channel& channel : channels) {
        alSourceStop(channel.source);
        // A buffer still attached to a source cannot be deleted, so the sources let go before the
        // sample buffers are freed. The context goes after both, as these calls need it current.
        alSourcei(channel.source, AL_BUFFER, 0);
        alDeleteSources(1, &channel.source);
    }
    channels.clear();
    for (auto& sample : samples) alDeleteBuffers(1, &sample->buffer);
    samples.clear();
    if (context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        context = nullptr;
    }
    if (device) {
        alcCloseDevice(device);
        device = nullptr;
    }
}

SoundSample* OpenAlSoundDevice::LoadSample(int slot, const std::string& path) {
    std::lock_guard<std::mutex> guard(lock);
    if (!context || slot != kFreeSlot) return nullptr;
    DecodedSound sound;
    if (!DecodeSoundFile(path, sound)) return nullptr;
    auto sample = std::make_unique<Sample>();
    sample->rate = sound.rate;
    // Drops old errors so that the check below covers just the creation and filling of this
    // buffer.
    alGetError();
    alGenBuffers(1, &sample->buffer);
    alBufferData(sample->buffer, sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 sound.samples.data(), static_cast<ALsizei>(sound.samples.size() * sizeof(short)),
                 sound.rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &sample->buffer);
        return nullptr;
    }
    samples.push_back(std::move(sample));
    return samples.back().get();
}

// A stream keeps its channel even if its source has stopped for lack of data. The paused flag
// counts as well, since pausing a source that is not playing leaves its OpenAL state unchanged.
bool OpenAlSoundDevice::Busy(const Channel& channel) const {
    return channel.stream || channel.paused || Playing(channel.source);
}

// A request for any free channel never interrupts a sound and gives -1 when all are busy. A named
// channel is taken over: its stream is detached but stays open, and the source is stopped because
// its buffer cannot be changed while it plays.
int OpenAlSoundDevice::PickChannel(int channel) {
    if (channel == kFreeSlot) {
        for (size_t i = 0; i < channels.size(); ++i)
            if (!Busy(channels[i])) return static_cast<int>(i);
        return -1;
    }
    Channel* chosen = Find(channel);
    if (!chosen) return -1;
    if (chosen->stream) chosen->stream->Detach();
    chosen->stream = nullptr;
    alSourceStop(chosen->source);
    return channel;
}

void OpenAlSoundDevice::Prepare(int index, int rate, float gain) {
    Channel& channel = channels[index];
    // `rate` stays the sound's own rate, the base for later pitch changes, while `frequency`
    // follows SetFrequency.
    channel.rate = channel.frequency = rate;
    channel.paused = false;
    alSourcef(channel.source, AL_PITCH, 1.0f);
    alSourcef(channel.source, AL_GAIN, gain);
}

int OpenAlSoundDevice::PlaySound(int channel, SoundSample* sample) {
    std::lock_guard<std::mutex> guard(lock);
    auto known = std::find_if(samples.begin(), samples.end(),
                              [sample](const auto& owned) { return owned.get() == sample; });
    // Checked before PickChannel, so an unknown sample does not cut off what the named channel is
    // playing.
    if (known == samples.end()) return -1;
    int index = PickChannel(channel);
    if (index < 0) return -1;
    Prepare(index, (*known)->rate, sampleGain);
    alSourcei(channels[index].source, AL_BUFFER, static_cast<ALint>((*known)->buffer));
    alSourcePlay(channels[index].source);
    return index;
}

SoundStream* OpenAlSoundDevice::OpenStream(const std::string& path, unsigned mode) {
    std::lock_guard<std::mutex> guard(lock);
    if (!context) return nullptr;
    // Only the loop bit of the mode matters here. The stream makes no sound until PlayStream gives
    // it a channel.
    OpenAlStream* stream = OpenAlStream::Open(path, (mode & kLoopNormal) != 0);
    if (stream) streams.emplace_back(stream);
    return stream;
}

OpenAlStream* OpenAlSoundDevice::Owned(SoundStream* stream) {
    for (auto& owned : streams)
        if (owned.get() == stream) return owned.get();
    return nullptr;
}

OpenAlSoundDevice::Channel* OpenAlSoundDevice::Find(int channel) {
    if (channel < 0 || channel >= static_cast<int>(channels.size())) return nullptr;
    return &channels[channel];
}

OpenAlSoundDevice::Channel* OpenAlSoundDevice::ChannelOf(SoundStream* stream) {
    for (Channel& channel : channels)
        if (stream && channel.stream == stream) return &channel;
    return nullptr;
}

int OpenAlSoundDevice::PlayStream(int channel, SoundStream* stream) {
    std::lock_guard<std::mutex> guard(lock);
    OpenAlStream* owned = Owned(stream);
    if (!owned) return -1;
    // The stream leaves its old channel first, so two sources never share it. If no channel is
    // found afterwards, it stays open but detached.
    if (Channel* previous = ChannelOf(stream)) {
        owned->Detach();
        previous->stream = nullptr;
    }
    int index = PickChannel(channel);
    if (index < 0) return -1;
    Prepare(index, owned->SampleRate(), streamGain);
    channels[index].stream = owned;
    owned->Attach(channels[index].source, false);
    return index;
}

bool OpenAlSoundDevice::StopStream(SoundStream* stream) {
    std::lock_guard<std::mutex> guard(lock);
    OpenAlStream* owned = Owned(stream);
    if (!owned) return false;
    owned->Detach();
    if (Channel* channel = ChannelOf(stream)) {
        channel->stream = nullptr;
        // A leftover pause flag would make Busy report this channel as taken.
        channel->paused = false;
    }
    return true;
}

bool OpenAlSoundDevice::CloseStream(SoundStream* stream) {
    // StopStream takes and releases the lock itself, so it has to run before the guard below. It
    // also clears the channel's pointer before the stream is destroyed.
    if (!StopStream(stream)) return false;
    std::lock_guard<std::mutex> guard(lock);
    streams.erase(std::remove_if(streams.begin(), streams.end(),
                                 [stream](const auto& owned) { return owned.get() == stream; }),
                  streams.end());
    return true;
}

bool OpenAlSoundDevice::SetStreamPosition(SoundStream* stream, unsigned position) {
    std::lock_guard<std::mutex> guard(lock);
    OpenAlStream* owned = Owned(stream);
    if (!owned) return false;
    Channel* channel = ChannelOf(stream);
    owned->Seek(position, channel && channel->paused);
    return true;
}

int OpenAlSoundDevice::GetFrequency(int channel) {
    std::lock_guard<std::mutex> guard(lock);
    Channel* found = Find(channel);
    return found ? found->frequency : 0;
}

bool OpenAlSoundDevice::SetFrequency(int channel, int hz) {
    std::lock_guard<std::mutex> guard(lock);
    Channel* found = Find(channel);
    if (!found || found->rate <= 0) return false;
    found->frequency = std::max(hz, 0);
    // Speed is set as a ratio to the sound's own rate: 44100 Hz asked of a 22050 Hz sound gives
    // pitch 2. The check above keeps the divisor positive.
    alSourcef(found->source, AL_PITCH, static_cast<float>(found->frequency) / found->rate);
    return true;
}

bool OpenAlSoundDevice::GetPaused(int channel) {
    std::lock_guard<std::mutex> guard(lock);
    Channel* found = Find(channel);
    return found && found->paused;
}

bool OpenAlSoundDevice::SetPaused(int channel, bool paused) {
    std::lock_guard<std::mutex> guard(lock);
    Channel* found = Find(channel);
    if (!found) return false;
    if (found->paused == paused) return true;
    found->paused = paused;
    ALint state = 0;
    alGetSourcei(found->source, AL_SOURCE_STATE, &state);
    if (paused) {
        alSourcePause(found->source);
    } else if (state == AL_PAUSED || (found->stream && state != AL_PLAYING)) {
        alSourcePlay(found->source);
    }
    return true;
}

void OpenAlSoundDevice::FeedStreams() {
    std::lock_guard<std::mutex> guard(lock);
    for (Channel& channel : channels)
        if (channel.stream && !channel.paused) channel.stream->Refill();
}

// Fills `out` with two shorts per frame, so 512 frames need room for 1024. It returns false,
// writing nothing, for the speaker output or before Init.
bool OpenAlSoundDevice::Mix(short* out, int frames) {
    if (output != Output::Loopback || !device) return false;
    static const auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!render) return false;
    // Called ahead of the guard because it locks for itself.
    FeedStreams();
    std::lock_guard<std::mutex> guard(lock);
    render(device, out, frames);
    return true;
}

void OpenAlSoundDevice::SetSampleGain(float gain) {
    std::lock_guard<std::mutex> guard(lock);
    sampleGain = std::clamp(gain, 0.0f, 1.0f);
    // Reaches sounds already playing, while later ones get the stored gain from Prepare. Channels
    // with a stream are skipped, as they follow streamGain.
    for (Channel& channel : channels)
        if (!channel.stream) alSourcef(channel.source, AL_GAIN, sampleGain);
}

void OpenAlSoundDevice::SetStreamGain(float gain) {
    std::lock_guard<std::mutex> guard(lock);
    streamGain = std::clamp(gain, 0.0f, 1.0f);
    for (Channel& channel : channels)
        if (channel.stream) alSourcef(channel.source, AL_GAIN, streamGain);
}
