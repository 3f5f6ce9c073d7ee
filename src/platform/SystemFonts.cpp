// fontconfig asked once per character: the fonts it sorts closest to a bold sans-serif that
// holds the character, the first of them whose character set really has it.
#include "platform/SystemFonts.h"
#include <fontconfig/fontconfig.h>
#include <mutex>
#include <unordered_map>

namespace {
// The machine's font list is read once, at the first character that needs it.
std::string LookUp(FcConfig* config, char32_t code) {
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, static_cast<FcChar32>(code));
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    std::string path;
    FcResult result = FcResultNoMatch;
    if (FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result)) {
        for (int i = 0; i < sorted->nfont && path.empty(); ++i) {
            FcCharSet* has = nullptr;
            FcChar8* file = nullptr;
            FcBool scalable = FcFalse;
            if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &has) == FcResultMatch &&
                FcCharSetHasChar(has, static_cast<FcChar32>(code)) &&
                FcPatternGetBool(sorted->fonts[i], FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable &&
                FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
                path = reinterpret_cast<const char*>(file);
        }
        FcFontSetDestroy(sorted);
    }
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return path;
}
}  // namespace

std::string SystemFontFor(char32_t code) {
    static std::mutex guard;
    static std::unordered_map<char32_t, std::string> known;
    static FcConfig* config = nullptr;
    const std::lock_guard<std::mutex> lock(guard);
    const auto found = known.find(code);
    if (found != known.end()) return found->second;
    if (!config) config = FcInitLoadConfigAndFonts();
    return known[code] = config ? LookUp(config, code) : std::string();
}
