// Decoding and buffer juggling of a music stream. The device's feeder thread calls Refill
// often enough that the queue never runs dry at normal speed; if it ever does (a stalled
// process), Refill simply starts the source again.
#include "platform/OpenAlStream.h"
#include <utility>
#include "platform/RegularFile.h"

namespace {
// About 93 ms per buffer at 44100 Hz; six of them give half a second of slack.
constexpr sf_count_t kFramesPerBuffer = 4096;
constexpr int kBufferCount = 6;
}

OpenAlStream* OpenAlStream::Open(const std::string& path, bool looping) {
    std::unique_ptr<SoundFileBytes> bytes = SoundFileBytes::Open(path, FileLimit::kMusic);
    if (!bytes) return nullptr;
    const SF_INFO& info = bytes->Info();
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0) return nullptr;
    return new OpenAlStream(std::move(bytes), looping);
}

OpenAlStream::OpenAlStream(std::unique_ptr<SoundFileBytes> bytes, bool looping)
    : bytes(std::move(bytes)), file(this->bytes->Handle()), info(this->bytes->Info()), looping(looping),
      format(info.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16),
      buffers(kBufferCount), scratch(kFramesPerBuffer * info.channels) {
    alGenBuffers(kBufferCount, buffers.data());
}

OpenAlStream::~OpenAlStream() {
    Detach();
    alDeleteBuffers(kBufferCount, buffers.data());
}

bool OpenAlStream::Fill(ALuint buffer) {
    sf_count_t filled = 0;
    while (filled < kFramesPerBuffer) {
        sf_count_t got = sf_readf_short(file, scratch.data() + filled * info.channels,
                                        kFramesPerBuffer - filled);
        filled += got;
        if (got > 0) continue;
        // End of file: wrap for a loop, but never spin on a file that yields nothing.
        if (!looping || sf_seek(file, 0, SEEK_SET) < 0) break;
        if (sf_readf_short(file, scratch.data() + filled * info.channels, 1) != 1) break;
        ++filled;
    }
    if (filled == 0) return false;
    alBufferData(buffer, format, scratch.data(),
                 static_cast<ALsizei>(filled * info.channels * sizeof(short)), info.samplerate);
    return true;
}

void OpenAlStream::QueueAll() {
    for (ALuint buffer : buffers) {
        if (!Fill(buffer)) break;
        alSourceQueueBuffers(source, 1, &buffer);
    }
}

void OpenAlStream::Attach(ALuint newSource, bool paused) {
    Detach();
    source = newSource;
    alSourcei(source, AL_LOOPING, AL_FALSE);
    QueueAll();
    // A rewound source counts none of its buffers as finished, so nothing is refilled
    // while it waits to be unpaused.
    alSourceRewind(source);
    if (!paused) alSourcePlay(source);
}

void OpenAlStream::Detach() {
    if (!source) return;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    source = 0;
}

void OpenAlStream::Seek(sf_count_t frame, bool paused) {
    if (!Attached()) {
        sf_seek(file, frame, SEEK_SET);
        return;
    }
    ALuint keep = source;
    Detach();
    sf_seek(file, frame, SEEK_SET);
    Attach(keep, paused);
}

void OpenAlStream::Refill() {
    if (!source) return;
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        if (Fill(buffer)) alSourceQueueBuffers(source, 1, &buffer);
    }
    ALint state = 0, queued = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    if (state == AL_STOPPED && queued > 0) alSourcePlay(source);
}
