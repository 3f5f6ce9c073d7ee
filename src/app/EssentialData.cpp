// Each file is read by the loader the game itself uses, so what passes here loads in play.
#include "app/EssentialData.h"
#include "characters/Model.h"

namespace {
std::string PlayerModelProblem() {
    Model player;
    std::string problem;
    if (!LoadModel(player, kPlayerModelFile, &problem)) return problem;
    if (player.jointCount == 0 || player.boxCount + player.sphereCount == 0)
        return std::string(kPlayerModelFile) + " is damaged: it holds no joints or no body parts";
    return "";
}

}  // namespace

std::string EssentialDataProblem() { return PlayerModelProblem(); }
