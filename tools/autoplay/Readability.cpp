/*
 * Folds each drawn frame into a running lowest contrast and a count of frames with covered
 * pop-ups, then formats both as one piece of a report line.
 */
#include "Readability.h"
#include <cstdio>
#include "app/Game.h"
#include "render/Hud.h"

namespace {
bool PopupsOverlap(const Game& game) {
    const std::vector<PopupPlace>& placed = game.scorePopups.placed;
    const std::vector<HudBox> bars = ShownStatusBarBoxes(game.renderer, game.run, game.frontEnd.playHint.current != -1);
    for (size_t i = 0; i < placed.size(); ++i) {
        if (!placed[i].shown) continue;
        for (const HudBox& bar : bars)
            if (Overlap(placed[i].box, bar)) return true;
        // Starting after i compares each pair once and no pop-up with itself.
        for (size_t j = i + 1; j < placed.size(); ++j)
            if (placed[j].shown && Overlap(placed[i].box, placed[j].box)) return true;
    }
    return false;
}
}  // namespace

void ReadabilityTally::AddFrame(const Game& game) {
    ++frames;
    const float contrast = game.renderer.pass.markerContrast;
    // Zero stands for nothing seen yet, so the first positive value is taken whatever its size:
    // 3.1, 0, 2.4 leaves 2.4.
    if (contrast > 0.0f && (markerContrast == 0.0f || contrast < markerContrast)) markerContrast = contrast;
    // Adds at most one per frame, however many pop-ups overlap.
    overlapFrames += PopupsOverlap(game);
}

std::string ReadabilityTally::Format() const {
    char line[128];
    char contrast[32] = "none";
    if (markerContrast > 0.0f) std::snprintf(contrast, sizeof contrast, "%.2f", markerContrast);
    std::snprintf(line, sizeof line, "marker_contrast=%s popup_overlap=%.4f", contrast,
                  frames > 0 ? static_cast<double>(overlapFrames) / frames : 0.0);
    return line;
}
