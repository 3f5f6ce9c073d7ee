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

// Where a pop-up stands on the 2-D space this frame, its badge included.
struct PopupPlace {
    int popup = 0;  // index into the list
    HudBox box;
    int shownValue = 0;  // its own points plus those of the pop-ups merged into it
    bool shown = false;  // false when merged into another or off the screen
};

// What a pop-up asks for before it is laid out: the size of its text and badge, and the
// point under its middle where it would stand if nothing were in the way.
struct PopupWish {
    float anchorX = 0.0f, anchorY = 0.0f, width = 0.0f, height = 0.0f;
    int value = 0;
    bool onScreen = false;
};

class ScorePopupList {
public:
    // The text shows points times the multiplier, which the badge repeats when it is 2 or more.
    void AddScorePopup(const Vec3& position, int points, int multiplier);
    // Drawn flat on the 2-D space, oldest first; each pop-up ages unless `frozen` (the game
    // is paused) and leaves at age 40. None covers another, one of the `keepOut` rectangles
    // (the status bars, the player's head) or the screen's edge: see LayOutPopups.
    void DrawScorePopups(Renderer& renderer, bool frozen, const std::vector<HudBox>& keepOut = {});

    std::vector<ScorePopup> scorePopups;
    // Where the last draw put each pop-up.
    std::vector<PopupPlace> placed;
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
// Places the pop-ups in the order given (the oldest first, so each keeps its place as
// younger ones come): each at its wish, moved inside the screen's edges, then stepped clear
// of the keep-out rectangles (toward the middle of the screen) and of the pop-ups placed
// before it (up, or down where up runs out of screen). One that finds no free place is
// merged into the pop-up it covers, whose number then counts its points too.
std::vector<PopupPlace> LayOutPopups(const std::vector<PopupWish>& wishes, const std::vector<HudBox>& keepOut);
// The rectangle around the player's head on the 2-D space that pop-ups keep out of: the
// head and the room above it where the eye looks for the figure.
HudBox HeadKeepOut(const ScreenSpot& head);
// Height of a wall mark's top above the entry point: up over 3 frames, down after 12.
float WallMarkOpening(int age);
