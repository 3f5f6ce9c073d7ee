// Reading an SDL surface of any pixel format into plain RGBA.
#include "platform/SurfacePixels.h"
#include <algorithm>

namespace {
// The raw pixel value in the surface's own format, still to be decoded by SDL_GetRGBA; at one byte
// a pixel it is a palette index. Rows are found by pitch, since they may be padded.
Uint32 PixelAt(const SDL_Surface* surface, int x, int y) {
    const int bytes = surface->format->BytesPerPixel;
    const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytes;
    switch (bytes) {
        case 1: return *p;
        case 2: return *reinterpret_cast<const Uint16*>(p);
        // No integer type is three bytes wide, so the value is put together in machine order:
        // bytes 11 22 33 (hex) become 332211 on a little-endian machine.
        case 3: return SDL_BYTEORDER == SDL_BIG_ENDIAN ? Uint32(p[0]) << 16 | Uint32(p[1]) << 8 | p[2]
                                                        : Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16;
        default: return *reinterpret_cast<const Uint32*>(p);
    }
}
}  // namespace

void CopySurface(SDL_Surface* surface, ImageData& image, int firstRow, int rows) {
    firstRow = std::clamp(firstRow, 0, surface->h);
    // With 10 rows, firstRow 8 and rows 5 give 2 rows.
    rows = rows < 0 ? surface->h - firstRow : std::clamp(rows, 0, surface->h - firstRow);
    image.width = surface->w;
    image.height = rows;
    image.bitsPerPixel = surface->format->BitsPerPixel;
    image.rgba.resize(static_cast<size_t>(surface->w) * rows * 4);
    // Some surfaces, RLE ones among them, have readable pixels only while locked.
    SDL_LockSurface(surface);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            Uint8* out = &image.rgba[(static_cast<size_t>(y) * surface->w + x) * 4];
            SDL_GetRGBA(PixelAt(surface, x, firstRow + y), surface->format, &out[0], &out[1], &out[2], &out[3]);
        }
    }
    SDL_UnlockSurface(surface);
}
