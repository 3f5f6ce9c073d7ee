// Picture files and font glyphs decoded to plain 8-bit RGBA pixels, so the texture and
// text code never sees an SDL surface.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ImageData {
    int width = 0;
    int height = 0;
    // Depth of the picture as decoded (8 for palette and grey pictures, 24 for RGB, 32 for
    // RGBA); rgba holds every depth converted.
    int bitsPerPixel = 0;
    // width * height pixels, 4 bytes each (red, green, blue, alpha), top row first.
    std::vector<uint8_t> rgba;
};

// Pictures declaring more width or height than this are refused without being decoded.
constexpr uint32_t kLargestImageSide = 4096;

// Decodes a PNG of any colour type and depth. False, with `image` empty and problem (when
// given) naming the file and saying why, when the file is missing, not a regular file, not a
// PNG, declares more than kLargestImageSide pixels a side, or does not decode.
bool LoadImageFile(const std::string& path, ImageData& image, std::string* problem = nullptr);

struct GlyphImage {
    int advance = 0;
    int minY = 0;   // lowest point relative to the baseline, negative below it
    int maxY = 0;   // highest point relative to the baseline
    ImageData image;  // white with antialiased alpha; empty when the glyph did not render
};
