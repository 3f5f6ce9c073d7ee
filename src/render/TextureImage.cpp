// The bottom-up copy of a picture into its texture, red and blue swapped into the
// device's 0xAARRGGBB order.
#include "render/TextureImage.h"
#include "render/TextureTable.h"

bool TexturePixels(const ImageData& image, int& width, int& height, std::vector<uint32_t>& pixels) {
    if (image.bitsPerPixel != 32 || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) return false;
    int w = 0, h = 0;
    if (!TextureSize(image.width, image.height, w, h)) return false;
    width = w;
    height = h;
    pixels.assign(static_cast<size_t>(w) * h, 0);
    for (int row = 0; row < image.height; ++row) {
        const uint8_t* source = &image.rgba[static_cast<size_t>(image.height - 1 - row) * image.width * 4];
        uint32_t* target = &pixels[static_cast<size_t>(row) * w];
        for (int x = 0; x < image.width; ++x, source += 4)
            target[x] = uint32_t(source[3]) << 24 | uint32_t(source[0]) << 16 | uint32_t(source[1]) << 8 | source[2];
    }
    return true;
}
