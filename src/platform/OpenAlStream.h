// One music stream: a file decoded by libsndfile a piece at a time into a short queue of
// OpenAL buffers. When a looping stream reaches the end of the file the same buffer goes on
// filling from the start, so the loop point is sample-exact and never heard.
#pragma once
#include <AL/al.h>
#include <sndfile.h>
#include <memory>
#include <string>
#include <vector>
#include "platform/SoundDevice.h"
#include "platform/SoundFileBytes.h"

class OpenAlStream : public SoundStream {
public:
    // Null when the file cannot be opened or decoded.
    static OpenAlStream* Open(const std::string& path, bool looping);
    ~OpenAlStream() override;

    // Queues freshly decoded buffers on the source and plays them (or leaves the source
    // rewound and silent when paused).
    void Attach(ALuint newSource, bool paused);
    // Stops the source and takes the buffers back; the stream keeps its file position.
    void Detach();
    bool Attached() const { return source != 0; }
    // Moves the file position and, when attached, restarts from it.
    void Seek(sf_count_t frame, bool paused);
    // Replaces buffers the source has finished with; restarts a source that ran dry.
    void Refill();

    int SampleRate() const { return info.samplerate; }

private:
    OpenAlStream(std::unique_ptr<SoundFileBytes> bytes, bool looping);
    // Decodes the next stretch into one buffer. False at the end of a stream that does not loop.
    bool Fill(ALuint buffer);
    void QueueAll();

    std::unique_ptr<SoundFileBytes> bytes;
    SNDFILE* file;
    SF_INFO info;
    bool looping;
    ALenum format;
    ALuint source = 0;
    std::vector<ALuint> buffers;
    std::vector<short> scratch;
};
