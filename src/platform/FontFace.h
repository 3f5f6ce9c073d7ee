// One TrueType font opened at one point size, asked for single characters: whether it holds
// them, and each as a white picture with its metrics. Text drawing builds its glyph cache on
// it, character by character as they are first needed.
#pragma once
#include <memory>
#include <string>
#include "platform/ImageFile.h"

class FontFace {
public:
    // nullptr when the font library does not start or the file cannot be opened as a font.
    static std::unique_ptr<FontFace> Open(const std::string& path, int pointSize);
    virtual ~FontFace() = default;

    virtual bool HasGlyph(char32_t code) const = 0;
    // The character blended white, cropped to its own rows so its bottom row stands at minY.
    // False, with the glyph empty, when the font lacks the character.
    virtual bool Render(char32_t code, GlyphImage& glyph) const = 0;
};
