// SDL2_image behind the plain-pixel interface: every surface is read pixel by pixel through
// its own format, so palettes and 24-bit files come out as RGBA.
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <vector>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/ImageFile.h"
#include "platform/SurfacePixels.h"

namespace {

uint32_t BigEndian32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// The largest picture file read: a 4096 x 4096 picture stored without compression, and then some.
constexpr long kLargestFileBytes = 80L * 1024 * 1024;

// The whole file, or false when it is missing, unreadable or larger than any picture we take.
// Decoding from memory means no chunk can make the decoder wait for bytes the file lacks.
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(file) : -1;
    ok = ok && size >= 0 && size <= kLargestFileBytes && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(static_cast<size_t>(size));
        ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    return ok;
}

// Only PNG is read: the game ships nothing else, and each further decoder is one more place a
// damaged file can reach. The size comes from the header before any decoding, because a few
// hundred damaged bytes can declare a picture that takes the decoder minutes to fill; and
// every chunk must fit in the file, since the decoder would go on reading one that claims
// millions of bytes past its end.
bool IsAcceptablePng(const std::vector<unsigned char>& bytes) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return false;
    const uint32_t width = BigEndian32(bytes.data() + 16), height = BigEndian32(bytes.data() + 20);
    if (width < 1 || height < 1 || width > kLargestImageSide || height > kLargestImageSide) return false;
    for (size_t at = 8; bytes.size() - at >= 12;) {  // length, type, data, check sum
        const size_t length = BigEndian32(bytes.data() + at);
        if (length > bytes.size() - at - 12) return false;
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return true;
        at += 12 + length;
    }
    return false;  // no end chunk: the file was cut short
}

}  // namespace

bool LoadImageFile(const std::string& path, ImageData& image) {
    image = ImageData();
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(path, bytes) || !IsAcceptablePng(bytes)) return false;
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = memory ? IMG_LoadTyped_RW(memory, 1, "PNG") : nullptr;
    if (!surface) return false;
    CopySurface(surface, image);
    SDL_FreeSurface(surface);
    return true;
}
