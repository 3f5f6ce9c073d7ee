// One loaded texture: the device texture, its power-of-two size and the picture's own size.
#pragma once
#include "platform/GraphicsDevice.h"

// A rectangle of texture coordinates, u from u0 to u1 and v from v0 to v1.
struct TextureWindow {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    bool Empty() const { return u1 <= u0 || v1 <= v0; }
};

struct TextureSlot {
    TextureId texture = 0;
    int width = 0, height = 0;            // texture size in texels (0 when empty)
    int imageWidth = 0, imageHeight = 0;  // the picture it was made from
    // The see-through middle of a framing picture (a wall's shading): blended, it leaves
    // what is under it as it was, so drawing it can be skipped. Empty for most pictures.
    TextureWindow clearMiddle;
};
