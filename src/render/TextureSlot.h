// One loaded texture: the device texture, its power-of-two size and the picture's own size.
#pragma once
#include "platform/GraphicsDevice.h"

struct TextureSlot {
    TextureId texture = 0;
    int width = 0, height = 0;            // texture size in texels (0 when empty)
    int imageWidth = 0, imageHeight = 0;  // the picture it was made from
};
