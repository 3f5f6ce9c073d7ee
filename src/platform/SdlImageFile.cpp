// SDL_image and SDL_ttf behind the plain-pixel interface: every surface is read pixel by
// pixel through its own format, so palettes, 24-bit files and glyphs all come out as RGBA.
#include <cstdio>
#include <cstring>
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <SDL/SDL_ttf.h>

#include "platform/ImageFile.h"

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

void CopySurface(SDL_Surface* surface, ImageData& image) {
    image.width = surface->w;
    image.height = surface->h;
    image.bitsPerPixel = surface->format->BitsPerPixel;
    image.rgba.resize(static_cast<size_t>(surface->w) * surface->h * 4);
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            Uint8* out = &image.rgba[(static_cast<size_t>(y) * surface->w + x) * 4];
            SDL_GetRGBA(PixelAt(surface, x, y), surface->format, &out[0], &out[1], &out[2], &out[3]);
        }
    }
    SDL_UnlockSurface(surface);
}

uint32_t BigEndian32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Only PNG is read: the game ships nothing else, and each further decoder is one more place a
// damaged file can reach. The size comes from the header before any decoding, because a few
// hundred damaged bytes can declare a picture that takes the decoder minutes to fill.
bool IsAcceptablePng(const std::string& path) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char header[24];
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    const size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    if (got != sizeof header || std::memcmp(header, kSignature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0)
        return false;
    const uint32_t width = BigEndian32(header + 16), height = BigEndian32(header + 20);
    return width >= 1 && height >= 1 && width <= kLargestImageSide && height <= kLargestImageSide;
}

}  // namespace

bool LoadImageFile(const std::string& path, ImageData& image) {
    image = ImageData();
    if (!IsAcceptablePng(path)) return false;
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) return false;
    CopySurface(surface, image);
    SDL_FreeSurface(surface);
    return true;
}

bool RenderFontGlyphs(const std::string& path, int pointSize, int firstCode, int lastCode,
                      std::vector<GlyphImage>& glyphs) {
    glyphs.clear();
    const bool startedHere = !TTF_WasInit();
    if (startedHere && TTF_Init() != 0) return false;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pointSize);
    if (font) {
        const SDL_Color white = {255, 255, 255, 0};
        for (int code = firstCode; code <= lastCode; ++code) {
            GlyphImage glyph;
            int minX = 0, maxX = 0;
            TTF_GlyphMetrics(font, static_cast<Uint16>(code), &minX, &maxX, &glyph.minY, &glyph.maxY, &glyph.advance);
            if (SDL_Surface* surface = TTF_RenderGlyph_Blended(font, static_cast<Uint16>(code), white)) {
                CopySurface(surface, glyph.image);
                SDL_FreeSurface(surface);
            }
            glyphs.push_back(glyph);
        }
        TTF_CloseFont(font);
    }
    if (startedHere) TTF_Quit();
    return font != nullptr;
}
