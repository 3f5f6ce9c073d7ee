// The glyph cache over the font files, and the string measuring and drawing on top of it.
// Printable ASCII, most of every string, is looked up in a flat table; other characters in a
// hash map. Misses are cached too, so a character no font holds costs one font search.
#include "render/Fonts.h"
#include <algorithm>
#include <bitset>
#include <map>
#include <unordered_map>
#include "core/Log.h"
#include "core/Utf8.h"
#include "platform/FontFace.h"
#include "platform/SystemFonts.h"
#include "render/GlyphCanvas.h"

namespace {
constexpr const char* kFontFile = "TREBUCBD.TTF";
// Indexed like `sizes`, and Choose and GlyphOf rely on this order: 0 is the largest.
constexpr int kPointSizes[3] = {50, 40, 30};
constexpr char32_t kNoBreakSpace = 0xA0;

// Blanks are tested before glyphs are looked up, so their width comes from SpaceWidth and not from
// a font.
bool IsBlank(char32_t code) { return code == U' ' || code == kNoBreakSpace; }
// Line ends, tabs and other control characters take no room and draw nothing.
bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }
}  // namespace

struct Fonts::Size {
    int pointSize = 0;
    std::unique_ptr<FontFace> own;
    // Characters served by one file share its face. A failed open leaves a null entry, which the
    // next uncached character of that file tries again.
    std::map<std::string, std::unique_ptr<FontFace>> installed;  // by file
    std::array<Glyph, 128> ascii;
    // Marks the slots already made, since an empty Glyph is also a valid cached result.
    std::bitset<128> asciiMade;
    // References to the map's elements survive rehashing, so a glyph handed out stays valid while
    // others are added, until ReleaseFonts.
    std::unordered_map<char32_t, Glyph> others;
};

// The sizes exist before any font is loaded, so Choose and GlyphOf can dereference them at any
// time.
Fonts::Fonts() {
    for (int i = 0; i < 3; ++i) {
        sizes[i] = std::make_unique<Size>();
        sizes[i]->pointSize = kPointSizes[i];
    }
}

// Defined here because Size is incomplete in the header. It makes no ReleaseTexture calls;
// ReleaseFonts does that while the canvas still exists.
Fonts::~Fonts() = default;

void Fonts::LoadFonts(GlyphCanvas& target) {
    canvas = &target;
    bool damaged = false;
    for (auto& size : sizes) {
        size->own = FontFace::Open(kFontFile, size->pointSize);
        damaged = damaged || !size->own;
    }
    if (damaged) WriteLog(std::string(kFontFile) + " is missing or damaged: text is drawn in installed fonts");
}

void Fonts::ReleaseFonts(GlyphCanvas& target) {
    for (auto& size : sizes) {
        for (int c = 0; c < 128; ++c)
            if (size->asciiMade[c]) target.ReleaseTexture(size->ascii[c].texture);
        for (auto& other : size->others) target.ReleaseTexture(other.second.texture);
        // Size() resets the point size to 0, and a later LoadFonts opens the faces with it, so it
        // is carried across.
        const int pointSize = size->pointSize;
        *size = Size();
        size->pointSize = pointSize;
    }
    // With no canvas GlyphIn caches nothing, so no glyph is made between a release and the next
    // load.
    canvas = nullptr;
}

// Choice 0 goes by scale: 0.6 picks the 40-point font applied at about 0.8, and 0.4 the 30-point
// font at 0.8. Other choices keep the caller's scale. Glyph metrics must be multiplied by
// `applied`, not by `scale`.
Fonts::Size& Fonts::Choose(int fontChoice, float scale, float& applied) const {
    applied = scale;
    switch (fontChoice) {
    case 0:
        if (scale >= 0.8f) return *sizes[0];
        if (scale >= 0.5f) {
            applied = scale * 1.3333334f;
            return *sizes[1];
        }
        applied = scale * 2.0f;
        return *sizes[2];
    case 2: return *sizes[1];
    case 3: return *sizes[2];
    default: return *sizes[0];
    }
}

const Glyph& Fonts::GlyphOf(int size, char32_t code) const { return GlyphIn(*sizes[std::clamp(size, 0, 2)], code); }

const Glyph& Fonts::GlyphIn(Size& size, char32_t code) const {
    static const Glyph kNone;
    // Returned without being cached, so a character asked for before LoadFonts is still made
    // properly afterwards.
    if (!canvas || IsControl(code)) return kNone;
    if (code < 128) {
        if (!size.asciiMade[code]) {
            size.ascii[code] = Make(size, code);
            size.asciiMade[code] = true;
        }
        return size.ascii[code];
    }
    const auto found = size.others.find(code);
    if (found != size.others.end()) return found->second;
    return size.others.emplace(code, Make(size, code)).first->second;
}

// From the game's own font when it holds the character, else from the installed font
// fontconfig names for it, opened at the same size the first time it is needed.
Glyph Fonts::Make(Size& size, char32_t code) const {
    FontFace* face = size.own && size.own->HasGlyph(code) ? size.own.get() : nullptr;
    if (!face) {
        const std::string file = SystemFontFor(code);
        if (!file.empty()) {
            std::unique_ptr<FontFace>& installed = size.installed[file];
            if (!installed) installed = FontFace::Open(file, size.pointSize);
            if (installed && installed->HasGlyph(code)) face = installed.get();
        }
    }
    Glyph glyph;
    GlyphImage image;
    // GlyphIn caches this empty glyph, which is how a failed search is not repeated.
    if (!face || !face->Render(code, image)) return glyph;
    // A picture of no width is passed as null, yet the metrics below are kept, so the character
    // still advances the pen.
    canvas->LoadTexture(glyph.texture, image.image.width > 0 ? &image.image : nullptr);
    glyph.minY = image.minY;
    glyph.maxY = image.maxY;
    glyph.advance = image.advance;
    return glyph;
}

// Asks only whether fonts hold the characters: it makes no glyphs and needs no canvas. Empty text
// gives true.
bool Fonts::CanDraw(const std::string& text) const {
    Size& size = *sizes[0];
    for (size_t at = 0; at < text.size();) {
        const char32_t code = NextCharacter(text, at);
        if (IsBlank(code) || IsControl(code)) continue;
        if (size.own && size.own->HasGlyph(code)) continue;
        if (SystemFontFor(code).empty()) return false;
    }
    return true;
}

// A blank is half as wide as the underscore's texture, and 0 when no underscore could be made.
float Fonts::SpaceWidth(Size& size, float scale) const {
    return scale * 0.5f * static_cast<float>(GlyphIn(size, U'_').texture.width);
}

void Fonts::MeasureText(int fontChoice, const std::string& text, float scale, float& width, float& height) const {
    float s;
    Size& size = Choose(fontChoice, scale, s);
    width = height = 0.0f;
    // NextCharacter moves `at` past the character it reads, so the loop has no step of its own.
    for (size_t at = 0; at < text.size();) {
        const char32_t code = NextCharacter(text, at);
        if (IsBlank(code)) {
            width += SpaceWidth(size, s);
            continue;
        }
        const Glyph& glyph = GlyphIn(size, code);
        width += s * static_cast<float>(glyph.advance);
        // Height is the tallest reach above the baseline; hanging parts are not counted, and text
        // of blanks alone gives 0.
        height = std::max(height, s * static_cast<float>(glyph.maxY));
    }
}

void Fonts::DrawText(int fontChoice, const std::string& text, float scale, float x, float y, int alpha, int red,
                     int green, int blue) const {
    if (!canvas) return;
    float s;
    Size& size = Choose(fontChoice, scale, s);
    // Components wrap rather than clamp: an alpha of 300 becomes 44.
    const uint32_t colour = (static_cast<uint32_t>(alpha & 0xff) << 24) | (static_cast<uint32_t>(red & 0xff) << 16) |
                            (static_cast<uint32_t>(green & 0xff) << 8) | static_cast<uint32_t>(blue & 0xff);
    float pen = x;
    for (size_t at = 0; at < text.size();) {
        const char32_t code = NextCharacter(text, at);
        if (IsBlank(code)) {
            pen += SpaceWidth(size, s);
            continue;
        }
        const Glyph& glyph = GlyphIn(size, code);
        if (glyph.texture.texture)
            canvas->DrawSprite(glyph.texture, pen, y + s * static_cast<float>(glyph.minY), s, colour);
        // The pen moves by the same sums as MeasureText, even for a glyph without a texture, so
        // measured and drawn widths agree.
        pen += s * static_cast<float>(glyph.advance);
    }
}
