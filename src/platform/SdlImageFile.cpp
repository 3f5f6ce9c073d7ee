// SDL2_image and SDL2_ttf behind the plain-pixel interface: every surface is read pixel by
// pixel through its own format, so palettes, 24-bit files and glyphs all come out as RGBA.
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <vector>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include "platform/ImageFile.h"
#include "platform/RegularFile.h"

namespace {

Uint32 PixelAt(const SDL_Surface* surface, int x, int y) {
    const int bytes = surface->format->BytesPerPixel;
    const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytes;
    switch (bytes) {
        case 1: return *p;
        case 2: return *reinterpret_cast<const Uint16*>(p);
        case 3: return SDL_BYTEORDER == SDL_BIG_ENDIAN ? Uint32(p[0]) << 16 | Uint32(p[1]) << 8 | p[2]
                                                        : Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16;
        default: return *reinterpret_cast<const Uint32*>(p);
    }
}

// Copies the rows firstRow .. firstRow + rows - 1 of the surface (all of them by default).
void CopySurface(SDL_Surface* surface, ImageData& image, int firstRow = 0, int rows = -1) {
    firstRow = std::clamp(firstRow, 0, surface->h);
    rows = rows < 0 ? surface->h - firstRow : std::clamp(rows, 0, surface->h - firstRow);
    image.width = surface->w;
    image.height = rows;
    image.bitsPerPixel = surface->format->BitsPerPixel;
    image.rgba.resize(static_cast<size_t>(surface->w) * rows * 4);
    SDL_LockSurface(surface);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            Uint8* out = &image.rgba[(static_cast<size_t>(y) * surface->w + x) * 4];
            SDL_GetRGBA(PixelAt(surface, x, firstRow + y), surface->format, &out[0], &out[1], &out[2], &out[3]);
        }
    }
    SDL_UnlockSurface(surface);
}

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

bool RenderFontGlyphs(const std::string& path, int pointSize, int firstCode, int lastCode,
                      std::vector<GlyphImage>& glyphs, std::string* problem) {
    glyphs.clear();
    std::string bytes, why;
    const FileRead read = ReadRegularFile(path, FileLimit::kFont, bytes, why);
    if (read == FileRead::Missing) why = path + " is missing";
    const bool startedHere = !TTF_WasInit();
    if (why.empty() && startedHere && TTF_Init() != 0) why = std::string("the font engine does not start (") + TTF_GetError() + ")";
    // The font reads its bytes from memory for as long as it is open.
    SDL_RWops* memory = why.empty() ? SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())) : nullptr;
    TTF_Font* font = memory ? TTF_OpenFontRW(memory, 1, pointSize) : nullptr;
    if (why.empty() && !font) why = path + " is damaged: it is not a font (" + TTF_GetError() + ")";
    if (problem) *problem = why;
    if (font) {
        const SDL_Color white = {255, 255, 255, 255};
        const int ascent = TTF_FontAscent(font);
        for (int code = firstCode; code <= lastCode; ++code) {
            GlyphImage glyph;
            int minX = 0, maxX = 0;
            TTF_GlyphMetrics(font, static_cast<Uint16>(code), &minX, &maxX, &glyph.minY, &glyph.maxY, &glyph.advance);
            // The glyph comes on a line-high surface with the baseline at the font's ascent;
            // only the rows of the glyph's own height are kept, so its bottom row is minY.
            if (SDL_Surface* surface = TTF_RenderGlyph_Blended(font, static_cast<Uint16>(code), white)) {
                CopySurface(surface, glyph.image, ascent - glyph.maxY, glyph.maxY - glyph.minY);
                SDL_FreeSurface(surface);
            }
            glyphs.push_back(glyph);
        }
        TTF_CloseFont(font);
    }
    if (startedHere && TTF_WasInit()) TTF_Quit();
    return font != nullptr;
}
