// SDL2_ttf behind FontFace. The library is started by every face that opens and stopped by
// every face that closes (it counts them), so faces of several fonts and sizes can live at once.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <utility>
#include "platform/FontFace.h"
#include "platform/RegularFile.h"
#include "platform/SurfacePixels.h"

namespace {
class SdlFontFace final : public FontFace {
public:
    SdlFontFace(TTF_Font* font, std::unique_ptr<std::string> bytes)
        : font(font), ascent(TTF_FontAscent(font)), bytes(std::move(bytes)) {}
    ~SdlFontFace() override {
        TTF_CloseFont(font);
        TTF_Quit();
    }

    bool HasGlyph(char32_t code) const override { return TTF_GlyphIsProvided32(font, static_cast<Uint32>(code)) != 0; }

    bool Render(char32_t code, GlyphImage& glyph) const override {
        glyph = GlyphImage();
        if (!HasGlyph(code)) return false;
        int minX = 0, maxX = 0;
        TTF_GlyphMetrics32(font, static_cast<Uint32>(code), &minX, &maxX, &glyph.minY, &glyph.maxY, &glyph.advance);
        // The glyph comes on a line-high surface with the baseline at the font's ascent; only
        // the rows of the glyph's own height are kept, so its bottom row is minY.
        const SDL_Color white = {255, 255, 255, 255};
        if (SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(code), white)) {
            CopySurface(surface, glyph.image, ascent - glyph.maxY, glyph.maxY - glyph.minY);
            SDL_FreeSurface(surface);
        }
        return true;
    }

private:
    TTF_Font* font;
    int ascent;
    std::unique_ptr<std::string> bytes;  // the font reads from them for as long as it is open
};
}  // namespace

std::unique_ptr<FontFace> FontFace::Open(const std::string& path, int pointSize) {
    // Read whole first: a FIFO or a device in the font's place must not hold the game.
    auto bytes = std::make_unique<std::string>();
    std::string refused;
    if (ReadRegularFile(path, FileLimit::kFont, *bytes, refused) != FileRead::Read) return nullptr;
    if (TTF_Init() != 0) return nullptr;
    SDL_RWops* memory = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    TTF_Font* font = memory ? TTF_OpenFontRW(memory, 1, pointSize) : nullptr;
    if (!font) {
        TTF_Quit();
        return nullptr;
    }
    return std::make_unique<SdlFontFace>(font, std::move(bytes));
}
