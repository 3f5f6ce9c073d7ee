// Glyph textures from the font file and the string measuring and drawing on top of them.
#include "render/Fonts.h"
#include <algorithm>
#include <vector>
#include "platform/ImageFile.h"
#include "core/Log.h"
#include "render/GlyphCanvas.h"

namespace {
constexpr int kPointSizes[3] = {50, 40, 30};
constexpr int kFirstGlyph = 33, kLastGlyph = 126;

const Glyph* GlyphOf(const Font& font, char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 128 ? &font.glyphs[code] : nullptr;
}
}  // namespace

void Fonts::LoadFonts(GlyphCanvas& canvas) {
    for (int i = 0; i < 3; ++i) LoadFont(canvas, kPointSizes[i], fonts[i]);
}

// A font that cannot be opened (or a font engine that does not start) leaves its glyphs empty.
void Fonts::LoadFont(GlyphCanvas& canvas, int pointSize, Font& font) {
    std::vector<GlyphImage> images;
    if (!RenderFontGlyphs(kFontFile, pointSize, kFirstGlyph, kLastGlyph, images)) {
        WriteLog(std::string(kFontFile) + " is missing or damaged: text at size " + std::to_string(pointSize) + " is not drawn");
        return;
    }
    for (int c = kFirstGlyph; c <= kLastGlyph && c - kFirstGlyph < static_cast<int>(images.size()); ++c) {
        const GlyphImage& image = images[c - kFirstGlyph];
        Glyph& glyph = font.glyphs[c];
        canvas.LoadTexture(glyph.texture, image.image.width > 0 ? &image.image : nullptr);
        glyph.minY = image.minY;
        glyph.maxY = image.maxY;
        glyph.advance = image.advance;
    }
}

void Fonts::ReleaseFonts(GlyphCanvas& canvas) {
    for (Font& font : fonts)
        for (int c = kFirstGlyph; c <= kLastGlyph; ++c) canvas.ReleaseTexture(font.glyphs[c].texture);
}

const Font& Fonts::Choose(int fontChoice, float scale, float& applied) const {
    applied = scale;
    switch (fontChoice) {
    case 0:
        if (scale >= 0.8f) return fonts[0];
        if (scale >= 0.5f) {
            applied = scale * 1.3333334f;
            return fonts[1];
        }
        applied = scale * 2.0f;
        return fonts[2];
    case 2: return fonts[1];
    case 3: return fonts[2];
    default: return fonts[0];
    }
}

float Fonts::SpaceWidth(const Font& font, float scale) const {
    return scale * 0.5f * static_cast<float>(font.glyphs[static_cast<int>('_')].texture.width);
}

void Fonts::MeasureText(int fontChoice, const std::string& text, float scale, float& width, float& height) const {
    float s;
    const Font& font = Choose(fontChoice, scale, s);
    width = height = 0.0f;
    for (char c : text) {
        if (c == ' ') {
            width += SpaceWidth(font, s);
            continue;
        }
        const Glyph* glyph = GlyphOf(font, c);
        if (!glyph) continue;
        width += s * static_cast<float>(glyph->advance);
        height = std::max(height, s * static_cast<float>(glyph->maxY));
    }
}

void Fonts::DrawText(GlyphCanvas& canvas, int fontChoice, const std::string& text, float scale, float x, float y,
                     int alpha, int red, int green, int blue) const {
    float s;
    const Font& font = Choose(fontChoice, scale, s);
    const uint32_t colour = (static_cast<uint32_t>(alpha & 0xff) << 24) | (static_cast<uint32_t>(red & 0xff) << 16) |
                            (static_cast<uint32_t>(green & 0xff) << 8) | static_cast<uint32_t>(blue & 0xff);
    float pen = x;
    for (char c : text) {
        if (c == ' ') {
            pen += SpaceWidth(font, s);
            continue;
        }
        const Glyph* glyph = GlyphOf(font, c);
        if (!glyph) continue;
        if (glyph->texture.texture) canvas.DrawSprite(glyph->texture, pen, y + s * static_cast<float>(glyph->minY), s, colour);
        pen += s * static_cast<float>(glyph->advance);
    }
}
