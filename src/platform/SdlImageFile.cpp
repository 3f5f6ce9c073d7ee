// SDL2_image behind the plain-pixel interface: every surface is read pixel by pixel through
// its own format, so palettes and 24-bit files come out as RGBA.
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <vector>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/ImageFile.h"
#include "platform/RegularFile.h"
#include "platform/SurfacePixels.h"

namespace {

uint32_t BigEndian32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Only PNG is read: the game ships nothing else, and each further decoder is one more place a
// damaged file can reach. The size comes from the header before any decoding, because a few
// hundred damaged bytes can declare a picture that takes the decoder minutes to fill; and
// every chunk must fit in the file, since the decoder would go on reading one that claims
// millions of bytes past its end.
bool IsAcceptablePng(const unsigned char* bytes, size_t size) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 24 || std::memcmp(bytes, kSignature, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0) return false;
    const uint32_t width = BigEndian32(bytes + 16), height = BigEndian32(bytes + 20);
    if (width < 1 || height < 1 || width > kLargestImageSide || height > kLargestImageSide) return false;
    for (size_t at = 8; size - at >= 12;) {  // length, type, data, check sum
        const size_t length = BigEndian32(bytes + at);
        if (length > size - at - 12) return false;
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) return true;
        at += 12 + length;
    }
    return false;  // no end chunk: the file was cut short
}

}  // namespace

bool LoadImageFile(const std::string& path, ImageData& image, std::string* problem) {
    image = ImageData();
    std::string bytes, refused;
    // Decoding from memory means no chunk can make the decoder wait for bytes the file lacks.
    const FileRead read = ReadRegularFile(path, FileLimit::kPicture, bytes, refused);
    std::string why = read == FileRead::Missing ? path + " is missing" : refused;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (read == FileRead::Read && !IsAcceptablePng(data, bytes.size()))
        why = path + " is not a PNG picture of at most " + std::to_string(kLargestImageSide) + " pixels a side, or is cut short";
    SDL_Surface* surface = nullptr;
    if (why.empty()) {
        SDL_RWops* memory = SDL_RWFromConstMem(data, static_cast<int>(bytes.size()));
        surface = memory ? IMG_LoadTyped_RW(memory, 1, "PNG") : nullptr;
        if (!surface) why = path + " does not decode (" + IMG_GetError() + ")";
    }
    if (problem) *problem = why;
    if (!surface) return false;
    CopySurface(surface, image);
    SDL_FreeSurface(surface);
    return true;
}
