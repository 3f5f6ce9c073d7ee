// The bottom-up copy of a picture into its texture, red and blue swapped into the
// device's 0xAARRGGBB order.
#include "render/TextureImage.h"
#include "render/TextureTable.h"

bool TexturePixels(const ImageData& image, int& width, int& height, std::vector<uint32_t>& pixels) {
    // The decoder hands every depth and colour type over as RGBA, so the depth is no reason to refuse.
    if (image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) return false;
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

TextureWindow ClearMiddle(const std::vector<uint32_t>& pixels, int width, int height) {
    auto clear = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (pixels[static_cast<size_t>(y) * width + x] >> 24) return false;
        return true;
    };
    int x0 = width / 2, x1 = x0, y0 = height / 2, y1 = y0;
    if (width < 4 || height < 4 || !clear(x0, y0, x1, y1)) return {};
    // Grow one side at a time while the new row or column is clear.
    for (bool grown = true; grown;) {
        grown = false;
        if (x0 > 0 && clear(x0 - 1, y0, x0 - 1, y1)) --x0, grown = true;
        if (x1 < width - 1 && clear(x1 + 1, y0, x1 + 1, y1)) ++x1, grown = true;
        if (y0 > 0 && clear(x0, y0 - 1, x1, y0 - 1)) --y0, grown = true;
        if (y1 < height - 1 && clear(x0, y1 + 1, x1, y1 + 1)) ++y1, grown = true;
    }
    // A sample at s reads the texels either side of s * size - 0.5, so the window keeps a
    // texel inside the clear ones on each side.
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    TextureWindow window{static_cast<float>(x0 + 1) / w, static_cast<float>(y0 + 1) / h, static_cast<float>(x1) / w,
                         static_cast<float>(y1) / h};
    return window.Empty() ? TextureWindow{} : window;
}
