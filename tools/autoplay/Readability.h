// What the bot measures of the screen's readability over a run's play frames: how well the
// goal arrows stand out from the walls they lie on, and whether score pop-ups ever cover
// each other or the status bars.
#pragma once
#include <string>

class Game;

struct ReadabilityTally {
    float markerContrast = 0.0f;  // lowest arrow-to-wall contrast ratio seen; 0 while no arrow showed
    int frames = 0;
    int overlapFrames = 0;  // frames where a shown pop-up covers another or a shown status-bar element

    // One drawn play frame.
    void AddFrame(const Game& game);
    // "marker_contrast=... popup_overlap=..." ("none" where no arrow showed).
    std::string Format() const;
};
