// Each file is read by the loader the game itself uses, so what passes here loads in play.
#include "app/EssentialData.h"
#include <vector>
#include "characters/Model.h"
#include "platform/ImageFile.h"
#include "render/Fonts.h"

namespace {
std::string PlayerModelProblem() {
    Model player;
    std::string problem;
    if (!LoadModel(player, kPlayerModelFile, &problem)) return problem;
    if (player.jointCount == 0 || player.boxCount + player.sphereCount == 0)
        return std::string(kPlayerModelFile) + " is damaged: it holds no joints or no body parts";
    return "";
}

std::string FontProblem() {
    std::vector<GlyphImage> glyphs;
    std::string problem;
    if (!RenderFontGlyphs(kFontFile, 30, 'A', 'A', glyphs, &problem)) return problem;
    if (glyphs.empty() || glyphs[0].image.width == 0)
        return std::string(kFontFile) + " is damaged: it draws no letters";
    return "";
}
}  // namespace

std::string EssentialDataProblem() {
    const std::string model = PlayerModelProblem();
    return model.empty() ? FontProblem() : model;
}
