// Calls from the physics world out to presentation and to the game: sounds, the renderer's
// buried boxes, the white flash, fuse sparks, colours and the bomb explosion. Each is optional;
// an unset hook does nothing (a query answers with a neutral value).
#pragma once
#include <functional>
#include <vector>
#include "common/Vec3.h"

class Effect;

struct WorldHooks {
    std::function<void(int sound)> playSound;
    // A cell of the pile froze: these boxes (pool indices) leave the live bodies for good and
    // should be baked into the buried buffer of their palette entry, at their WorldTransform.
    std::function<void(const std::vector<int>& boxes)> buryBoxes;
    // The arena blew apart: every baked box is gone.
    std::function<void()> clearBuriedBoxes;
    std::function<void()> startFlash;
    // A bomb's fuse ran out (sphere pool index); the game decides what the blast does.
    std::function<void(int sphere)> explodeBomb;
    // The camera's side vector; the fuse spark sits a little to the left of the wick.
    std::function<Vec3()> cameraSide;
    // Fuse sparks: create one at a point (null when none could be made), move it, end it.
    std::function<Effect*(const Vec3& position)> createFuseSpark;
    std::function<void(Effect*, const Vec3& position)> moveFuseSpark;
    std::function<void(Effect*)> finishFuseSpark;
    // The colour scheme's sphere colours (one RGBA per phase) for a new sphere.
    std::function<void(float (&phaseColors)[4][4])> sphereColors;
    // The colour scheme's checkerboard colours of an arena tile (parity 0 or 1).
    std::function<void(int parity, float (&colors)[4][4])> tileColors;
};
