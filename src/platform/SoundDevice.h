// The sound library the game talks to: samples loaded into slots and played once on a free
// channel, looping music streams, and per-channel playback rate and pause. The real device
// mixes through OpenAL Soft; the headless one only records what it was asked to do.
#pragma once
#include <string>
#include <vector>

// Opaque handles; each device derives its own records from these. Null means none.
struct SoundSample {
    virtual ~SoundSample() = default;
};
struct SoundStream {
    virtual ~SoundStream() = default;
};

// Ask for any free slot or channel instead of a particular one.
constexpr int kFreeSlot = -1;
// Stream mode: loop from the start to the end of the file, for ever.
constexpr unsigned kLoopNormal = 2;

// A whole sound file decoded to interleaved 16-bit frames.
struct DecodedSound {
    int channels = 0;
    int rate = 0;
    std::vector<short> samples;
    long Frames() const { return channels ? static_cast<long>(samples.size()) / channels : 0; }
};
// Reads any mono or stereo file the real device can play (WAV, OGG Vorbis, ...). False when
// it is missing, unreadable or empty.
bool DecodeSoundFile(const std::string& path, DecodedSound& sound);

// A mix that comes back to the program instead of going to the speakers, a stretch at a
// time when asked for: what a video hears.
class MixSource {
public:
    virtual ~MixSource() = default;
    // Frames a second of the mix.
    virtual int MixRate() const = 0;
    // The next `frames` frames of 16-bit stereo into out (2 * frames values); false, out as
    // it was, when there is no mix.
    virtual bool Mix(short* out, int frames) = 0;
};

class SoundDevice {
public:
    virtual ~SoundDevice() = default;

    // Starts output. False leaves the device unusable; every later call then fails harmlessly.
    virtual bool Init(int mixRate, int maxChannels, unsigned flags) = 0;
    // Stops all sound and releases every sample and stream; handles become invalid.
    virtual void Close() = 0;

    // Decodes a whole file into memory (slot kFreeSlot: any free one). Null when the file
    // is missing or unreadable.
    virtual SoundSample* LoadSample(int slot, const std::string& path) = 0;
    // Plays the sample once; returns its channel, or -1 when nothing could play.
    virtual int PlaySound(int channel, SoundSample* sample) = 0;

    // Opens a file for streaming without playing it; mode kLoopNormal loops it, 0 plays it
    // once. Null when it cannot be decoded.
    virtual SoundStream* OpenStream(const std::string& path, unsigned mode) = 0;
    // Starts the stream; returns its channel, or -1.
    virtual int PlayStream(int channel, SoundStream* stream) = 0;
    virtual bool StopStream(SoundStream* stream) = 0;
    // Stops (if needed) and frees the stream; the handle is gone afterwards.
    virtual bool CloseStream(SoundStream* stream) = 0;
    // Moves playback to a frame position; 0 starts the song over.
    virtual bool SetStreamPosition(SoundStream* stream, unsigned position) = 0;

    // Playback rate in Hz: the sound's own rate times its pitch; 0 for a channel that does
    // not exist or never played.
    virtual int GetFrequency(int channel) = 0;
    // Pitch and speed follow together, like a turntable.
    virtual bool SetFrequency(int channel, int hz) = 0;
    virtual bool GetPaused(int channel) = 0;
    virtual bool SetPaused(int channel, bool paused) = 0;

    // Loudness from 0 (silent) to 1 (as recorded) of everything played from samples (the
    // effects) or from streams (the music): what plays now follows at once, and what starts
    // later plays at it.
    virtual void SetSampleGain(float gain) = 0;
    virtual void SetStreamGain(float gain) = 0;
};
