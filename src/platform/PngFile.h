// Writes frames as PNG files through libpng (SDL_image cannot write them).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// width x height pixels 0xAARRGGBB, top row first, written as RGB; false when the file
// cannot be written.
bool SavePngFile(const std::string& path, int width, int height, const std::vector<uint32_t>& argb);
