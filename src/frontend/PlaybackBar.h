// What a player watching a replay sees of the viewer, in a band of its own under the game's
// picture (which keeps its status bars whole): a bar showing how far the replay has come,
// one line with the keys that steer it and "Paused" or the speed while so, and at its end
// whether it ended exactly as it was recorded.
#pragma once
#include <string>

class Renderer;

struct PlaybackBar {
    float progress = 0.0f;  // 0..1
    bool paused = false;
    std::string speed;     // "x4", "x0.25", ...; empty at the recorded speed
    bool jumping = false;  // frames run unseen towards a jump's target
    bool ended = false, asRecorded = false;

    // In the renderer's band, after everything else.
    void Draw(Renderer& renderer) const;
};
