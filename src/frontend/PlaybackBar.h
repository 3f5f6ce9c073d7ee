// What a player watching a replay sees over it: a thin bar along the bottom showing how far
// it has come, the keys that steer it, "Paused" or "x4" while so, and at its end whether it
// ended exactly as it was recorded.
#pragma once
#include <string>

class Renderer;

struct PlaybackBar {
    float progress = 0.0f;  // 0..1
    bool paused = false;
    std::string speed;     // "x4", "x0.25", ...; empty at the recorded speed
    bool jumping = false;  // frames run unseen towards a jump's target
    bool ended = false, asRecorded = false;

    // In 2-D mode, over everything else.
    void Draw(Renderer& renderer) const;
};
