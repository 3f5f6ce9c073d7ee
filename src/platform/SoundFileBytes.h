// A sound file read whole into memory (a regular file within its kind's limit) and opened
// by libsndfile from there, so no file can make the decoder wait, and the decoder is driven
// the same way whether the bytes came from the disk or from a test.
#pragma once
#include <sndfile.h>
#include <memory>
#include <string>

class SoundFileBytes {
public:
    // Opens the bytes; Handle() is null when libsndfile cannot read them.
    explicit SoundFileBytes(std::string bytes);
    ~SoundFileBytes();
    SoundFileBytes(const SoundFileBytes&) = delete;
    SoundFileBytes& operator=(const SoundFileBytes&) = delete;

    // Reads path (at most limit bytes) and opens it; null when it is missing, not a regular
    // file, too large or not a sound libsndfile reads.
    static std::unique_ptr<SoundFileBytes> Open(const std::string& path, size_t limit);

    SNDFILE* Handle() const { return file; }
    const SF_INFO& Info() const { return info; }

private:
    static sf_count_t Length(void* self);
    static sf_count_t Seek(sf_count_t offset, int whence, void* self);
    static sf_count_t Read(void* to, sf_count_t count, void* self);
    static sf_count_t Tell(void* self);

    std::string bytes;
    sf_count_t at = 0;
    SF_INFO info{};
    SNDFILE* file = nullptr;
};
