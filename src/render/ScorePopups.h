// Floating score texts that rise from a defeated enemy, with the chain multiplier's badge,
// and the black openings that show in a wall where an enemy comes in. Both age as they are
// drawn, one frame per draw, and leave their lists by themselves.
#pragma once
#include <string>
#include <vector>
#include "common/Vec3.h"
#include "render/ScreenSpot.h"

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
    // A pop-up that would show over one of the `keepOut` rectangles of the 2-D space (the
    // status bars) is drawn moved up or down the screen, clear of it.
    void DrawScorePopups(Renderer& renderer, bool frozen, const std::vector<HudBox>& keepOut = {});

    std::vector<ScorePopup> scorePopups;
};

class WallMarkList {
public:
    void AddWallMark(const Vec3& position, int wall);
    // Each mark ages as it is drawn and leaves at age 16. A mark ends at the wall top: above
    // it there is only sky.
    void DrawWallMarks(Renderer& renderer, float wallTop);

    std::vector<WallMark> wallMarks;
};

// Opacity of a pop-up and its badge at an age: fading in over 5 frames and out after 28.
float PopupOpacity(int age);
// Size of a pop-up's digits: swelling over the first frames, then shrinking slowly.
float PopupScale(float baseScale, int age);
// How far up the screen (2-D units, negative: down) a rectangle from y0 to y1 must move to
// clear the keep-out rectangles it overlaps horizontally: away from each one toward the
// middle of the screen.
float ClearingShift(float x0, float y0, float x1, float y1, const std::vector<HudBox>& keepOut);
// Height of a wall mark's top above the entry point: up over 3 frames, down after 12.
float WallMarkOpening(int age);
