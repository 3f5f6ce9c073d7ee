// Picture files and font glyphs decoded to plain 8-bit RGBA pixels, so the texture and
// text code never sees an SDL surface.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ImageData {
    int width = 0;
    int height = 0;
    // Depth of the decoded surface; the texture loader takes only 32-bit pictures.
    int bitsPerPixel = 0;
    // width * height pixels, 4 bytes each (red, green, blue, alpha), top row first.
    std::vector<uint8_t> rgba;
};

// Pictures declaring more width or height than this are refused without being decoded.
constexpr uint32_t kLargestImageSide = 4096;

// Decodes a PNG. False, with `image` empty, when the file is missing, not a PNG, declares
// more than kLargestImageSide pixels a side, or does not decode.
bool LoadImageFile(const std::string& path, ImageData& image);

struct GlyphImage {
    int advance = 0;
    int minY = 0;   // lowest point relative to the baseline, negative below it
    int maxY = 0;   // highest point relative to the baseline
    ImageData image;  // white with antialiased alpha; empty when the glyph did not render
};
