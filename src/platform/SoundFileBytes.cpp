// libsndfile's virtual I/O over a byte string: read-only, with seeks clamped to the bytes.
#include "platform/SoundFileBytes.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include "platform/RegularFile.h"

SoundFileBytes::SoundFileBytes(std::string fileBytes) : bytes(std::move(fileBytes)) {
    // All of the decoder's reading goes through these callbacks, which get this object back as a
    // bare pointer. libsndfile keeps that pointer until sf_close, so the object must stay at one
    // address, which is why it cannot be copied.
    SF_VIRTUAL_IO io{};
    io.get_filelen = &SoundFileBytes::Length;
    io.seek = &SoundFileBytes::Seek;
    io.read = &SoundFileBytes::Read;
    io.tell = &SoundFileBytes::Tell;
    file = sf_open_virtual(&io, SFM_READ, &info, this);
}

SoundFileBytes::~SoundFileBytes() {
    if (file) sf_close(file);
}

std::unique_ptr<SoundFileBytes> SoundFileBytes::Open(const std::string& path, size_t limit) {
    std::string bytes, problem;
    if (ReadRegularFile(path, limit, bytes, problem) != FileRead::Read) return nullptr;
    auto sound = std::make_unique<SoundFileBytes>(std::move(bytes));
    // The object exists even when libsndfile refused the bytes, so the handle decides whether the
    // caller gets it.
    return sound->Handle() ? std::move(sound) : nullptr;
}

sf_count_t SoundFileBytes::Length(void* self) {
    return static_cast<sf_count_t>(static_cast<SoundFileBytes*>(self)->bytes.size());
}

sf_count_t SoundFileBytes::Seek(sf_count_t offset, int whence, void* self) {
    auto& sound = *static_cast<SoundFileBytes*>(self);
    const sf_count_t size = static_cast<sf_count_t>(sound.bytes.size());
    const sf_count_t base = whence == SEEK_CUR ? sound.at : whence == SEEK_END ? size : 0;
    // Testing the offset against the room on either side avoids overflow in the sum. With 100
    // bytes and at = 40, SEEK_CUR accepts -40 to 60; anything else returns -1 and leaves the
    // position alone.
    if (offset > size - base || offset < -base) return -1;
    sound.at = base + offset;
    return sound.at;
}

sf_count_t SoundFileBytes::Read(void* to, sf_count_t count, void* self) {
    auto& sound = *static_cast<SoundFileBytes*>(self);
    const sf_count_t size = static_cast<sf_count_t>(sound.bytes.size());
    // Near the end the read is cut short: 10 bytes left and 64 wanted gives 10, then 0.
    const sf_count_t got = std::clamp<sf_count_t>(std::min(count, size - sound.at), 0, size);
    std::memcpy(to, sound.bytes.data() + sound.at, static_cast<size_t>(got));
    sound.at += got;
    return got;
}

sf_count_t SoundFileBytes::Tell(void* self) { return static_cast<SoundFileBytes*>(self)->at; }
