// Text: the game's TrueType font at 50, 40 and 30 points, and fonts installed on the machine
// for the characters it lacks. A character's glyph is made the first time it is measured or
// drawn and kept until the fonts are released. Strings are UTF-8, drawn one textured rectangle
// per character on a baseline, with no kerning; callers measure and place them.
#pragma once
#include <array>
#include <memory>
#include <string>
#include "render/TextureSlot.h"

class GlyphCanvas;

// An area of the 2-D space, y up.
struct Box2D {
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
};

struct Glyph {
    int advance = 0;
    int minY = 0;
    int maxY = 0;
    TextureSlot texture;
};

class Fonts {
public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // Opens "TREBUCBD.TTF" at the three sizes; glyphs are made on the canvas from then on.
    // Without the file (or the font engine) only installed fonts are asked, and without those
    // every string measures 0 and draws nothing.
    void LoadFonts(GlyphCanvas& canvas);
    // Gives back every glyph texture made so far and closes the fonts.
    void ReleaseFonts(GlyphCanvas& canvas);

    void MeasureText(int fontChoice, const std::string& text, float scale, float& width, float& height) const;
    // The scale, no larger than `scale`, at which the text is at most `room` wide: a text
    // shrinks only where a language needs more room than its box has.
    float ScaleToFit(int fontChoice, const std::string& text, float scale, float room) const;
    // Where the text drawn from (x, y) puts ink: from the pen's start to its end, and from the
    // lowest hanging letter to the tallest.
    Box2D InkBox(int fontChoice, const std::string& text, float scale, float x, float y) const;
    // Requires 2-D mode; y is the baseline. Colour components 0..255.
    void DrawText(int fontChoice, const std::string& text, float scale, float x, float y, int alpha, int red,
                  int green, int blue) const;

    // The glyph of a character at size 0 (50 points), 1 (40) or 2 (30), made when first asked
    // for. A character no font holds, or any asked for before LoadFonts, advances by nothing.
    const Glyph& GlyphOf(int size, char32_t code) const;
    // True when some font, the game's own or an installed one, holds every character of the text.
    bool CanDraw(const std::string& text) const;

private:
    struct Size;
    // The font and the scale actually applied for a choice (0 picks by scale).
    Size& Choose(int fontChoice, float scale, float& applied) const;
    const Glyph& GlyphIn(Size& size, char32_t code) const;
    Glyph Make(Size& size, char32_t code) const;
    float SpaceWidth(Size& size, float scale) const;

    // Measuring and drawing fill the cache, so const methods reach through these pointers.
    std::array<std::unique_ptr<Size>, 3> sizes;
    GlyphCanvas* canvas = nullptr;
};
