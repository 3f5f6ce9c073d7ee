// The fixed-rate frame clock and the two statistics it feeds. A frame never starts less
// than 33 ms after the previous one; all game time is counted in frames.
#pragma once
#include <cstdint>
#include "app/RateMeter.h"

class Clock;

struct FrameClock {
    static constexpr uint32_t kFrameMs = 33;

    uint32_t lastTick = 0;
    uint32_t frameMs = 1;
    // When the next frame may start. Frames keep this 33 ms rhythm, up to maxCatchUp of
    // them back to back after a slow picture; a backlog beyond that is dropped and the game
    // runs slower than real time. With 1 every frame waits 33 ms from the end of the
    // previous wait.
    uint32_t dueTick = kFrameMs;
    int maxCatchUp = 1;

    void Start(Clock& clock);
    // Waits until the next frame is due. Sleeps for most of the wait and only spins
    // through the last two milliseconds, so waiting does not hold a processor core.
    void WaitForFrame(Clock& clock);
    // The next frame could start at once.
    bool FrameDue(Clock& clock) const;
    // How much of the wait for the next frame has passed, 0..1.
    float Fraction(Clock& clock) const;
};

struct FrameStatistics {
    int fps = 0;
    int boxes = 0;
    // Counted over the last second: game frames and drawn pictures apart, since with
    // pictures between game frames, or game frames catching up, the two differ.
    RateMeter gameFrames, pictures;
    // The percentage of the window's resolution the last picture's 3-D view was drawn at.
    int renderScale = 100;

    // fps = 1000 x frames / ms, the rate of the last `frames` game frames, which took `ms`
    // (0 when ms is 0); boxes = boxes in use in the world.
    void Refresh(uint32_t ms, int frames, int boxesInUse);
};
