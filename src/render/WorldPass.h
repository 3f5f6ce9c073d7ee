// What the world pass keeps between frames and what it needs from the game each frame.
#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>
#include "render/CoveredScreen.h"
#include "render/ScreenSpot.h"
#include "render/SharedTileFaces.h"

class Character;
class World;

struct WorldPassState {
    // Bits 0..3: the -x, +x, -z, +z walls lie ahead of the camera and are drawn.
    uint8_t wallMask = 0;
    bool showBoxes = true;
    bool showSpheres = true;
    // Bodies no view can see (buried spheres deep from the drawn walls, bodies and tiles
    // behind the nearer pile) are left out; off only to compare pictures.
    bool shellCulling = true;
    int culledSpheres = 0;
    // Loose boxes left out this frame as hidden behind nearer ones.
    int coveredBoxes = 0;
    CoveredScreen coveredScreen;
    SharedTileFaces sharedTileFaces;
    bool outlinesPending = false;
    float markerPulse = 0.0f;
    bool markerRising = true;
    // The goal arrows drawn in the last frame, as ExitBit (physics/WayOut.h) sets them.
    uint32_t exitsMarked = 0;
    // The lowest contrast ratio between an arrow's core and the wall it lies on in the last
    // frame; 0 when none was drawn.
    float markerContrast = 0.0f;
    // Where the goal arrows and the player's ring were drawn in the last frame, in the 2-D
    // layout: the status bars give way to them as they do to the player's head.
    std::vector<ScreenSpot> marksSeen;
    // Loose boxes by distance from the eye, reused every frame.
    std::vector<std::pair<float, int>> boxesByDistance;
};

struct WorldPassInputs {
    World* world = nullptr;
    int mode = 0;
    int stage = 1;
    float menuOverlayAlpha = 0.0f;
    // Debug toggles pressed this frame (only while the debug hot keys are on).
    bool toggleBoxes = false, toggleSpheres = false, toggleShellCulling = false;
    // Whose parts show through the pile in play (may be null).
    const Character* player = nullptr;
    // Set by the late pass when a goal marker shows.
    bool* goalReachable = nullptr;
    // The front end's menu panel and the player's body drawn over everything (may be empty).
    std::function<void()> drawMenuPanel;
    std::function<void()> drawPlayerOnTop;
};

// The wall mask for a camera at `eyeX, eyeZ` looking along `forwardX, forwardZ`.
uint8_t ComputeWallMask(float eyeX, float eyeZ, float forwardX, float forwardZ);
// True when a buried sphere at (x, z) is hidden: deeper than the margin from every wall
// that is drawn.
bool ShellCulled(float x, float z, float margin, uint8_t wallMask);
