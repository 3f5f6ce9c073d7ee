// Floating score texts that rise from a defeated enemy, with the chain multiplier's badge,
// and the black openings that show in a wall where an enemy comes in. Both age as they are
// drawn, one frame per draw, and leave their lists by themselves.
#pragma once
#include <string>
#include <vector>
#include "common/Vec3.h"

class Renderer;

struct ScorePopup {
    std::string text;
    Vec3 position;
    int value = 0;
    float baseScale = 0.0f;
    int age = 0;
    int multiplier = 0;
};

struct WallMark {
    Vec3 position;
    int wall = 0;  // 1: x = -30, 2: x = +30, 3: z = -30, 4: z = +30
    int age = 0;
};

class ScorePopupList {
public:
    // The text shows points times the multiplier, which the badge repeats when it is 2 or more.
    void AddScorePopup(const Vec3& position, int points, int multiplier);
    // Farthest first; each pop-up ages unless `frozen` (the game is paused) and leaves at age 40.
    void DrawScorePopups(Renderer& renderer, bool frozen);

    std::vector<ScorePopup> scorePopups;
};

class WallMarkList {
public:
    void AddWallMark(const Vec3& position, int wall);
    // Each mark ages as it is drawn and leaves at age 16.
    void DrawWallMarks(Renderer& renderer);

    std::vector<WallMark> wallMarks;
};

// Opacity of a pop-up and its badge at an age: fading in over 5 frames and out after 28.
float PopupOpacity(int age);
// Size of a pop-up's digits: swelling over the first frames, then shrinking slowly.
float PopupScale(float baseScale, int age);
// Height of a wall mark's top above the entry point: up over 3 frames, down after 12.
float WallMarkOpening(int age);
