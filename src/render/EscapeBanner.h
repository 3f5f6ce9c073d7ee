// The moment the player gets out of the box: a banner, with its fanfare, while the tally's
// gauge slides in, so the win is plain before any number is counted.
#pragma once
#include "rules/StageRun.h"

class Renderer;

class EscapeBanner {
public:
    // One game frame: true on the frame the banner comes up, when its sound is due.
    bool Step(const StageRun& run);
    // Nothing while it is down. With `gentle` it fades in and out without its bounce.
    void Draw(Renderer& renderer, bool gentle) const;

    // Frames since the banner came up; 0 while it is down.
    int frames = 0;
};

// How long the banner shows, in frames.
constexpr int kEscapeBannerFrames = 50;
// The banner's strength (0..1) and size at a frame of its life.
float EscapeBannerAlpha(int frame);
float EscapeBannerScale(int frame, bool gentle);
