// What text needs of whoever draws it: glyph textures made from pictures and given back,
// and one textured rectangle drawn in 2-D. The renderer is the canvas; the fonts need
// nothing else of it.
#pragma once
#include <cstdint>

struct ImageData;
struct TextureSlot;

class GlyphCanvas {
public:
    // A picture into a slot (an empty slot when it cannot be made).
    virtual void LoadTexture(TextureSlot& slot, const ImageData* image) = 0;
    virtual void ReleaseTexture(TextureSlot& slot) = 0;
    // The slot's whole texture with (x, y) at the picture's bottom-left corner.
    virtual void DrawSprite(const TextureSlot& slot, float x, float y, float scale, uint32_t argb) = 0;

protected:
    ~GlyphCanvas() = default;
};
