// Turns a picture into the pixels of a power-of-two texture, flipped so that texture row 0
// is the picture's bottom row (v = 0 at the bottom, like the 2-D space's y).
#pragma once
#include <cstdint>
#include <vector>
#include "platform/ImageFile.h"
#include "render/TextureSlot.h"

// width x height pixels 0xAARRGGBB (the size TextureSize gives) with the picture in the
// first rows and columns, bottom row first, the rest transparent black. False (and nothing
// written) when the picture cannot be a texture (too large, or its pixels do not match its size).
bool TexturePixels(const ImageData& image, int& width, int& height, std::vector<uint32_t>& pixels);

// The largest rectangle around the middle of a width x height texture (0xAARRGGBB pixels)
// in which every texel a linear filter reads is fully transparent, in texture coordinates;
// empty when the middle texel is not.
TextureWindow ClearMiddle(const std::vector<uint32_t>& pixels, int width, int height);
