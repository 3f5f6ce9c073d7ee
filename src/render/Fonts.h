// Text: one TrueType font at 50, 40 and 30 points, each printable character its own
// texture. Strings are drawn one textured rectangle per character on a baseline, with no
// kerning; callers measure and place them.
#pragma once
#include <string>
#include "render/TextureSlot.h"

class GlyphCanvas;

// The one font every text of the game is drawn in.
constexpr const char* kFontFile = "TREBUCBD.TTF";

struct Glyph {
    int advance = 0;
    int minY = 0;
    int maxY = 0;
    TextureSlot texture;
};

struct Font {
    Glyph glyphs[128];
};

class Fonts {
public:
    // Loads the three sizes from "TREBUCBD.TTF"; without the font engine or the file
    // nothing loads, and every string then measures 0 and draws nothing.
    void LoadFonts(GlyphCanvas& canvas);
    void ReleaseFonts(GlyphCanvas& canvas);

    void MeasureText(int fontChoice, const std::string& text, float scale, float& width, float& height) const;
    // Requires 2-D mode; y is the baseline. Colour components 0..255.
    void DrawText(GlyphCanvas& canvas, int fontChoice, const std::string& text, float scale, float x, float y,
                  int alpha, int red, int green, int blue) const;

    Font fonts[3];

private:
    // The font and the scale actually applied for a choice (0 picks by scale).
    const Font& Choose(int fontChoice, float scale, float& applied) const;
    void LoadFont(GlyphCanvas& canvas, int pointSize, Font& font);
    float SpaceWidth(const Font& font, float scale) const;
};
