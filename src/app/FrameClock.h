// The fixed-rate frame clock and the two statistics it feeds. A frame never ends less
// than 33 ms after the previous one; all game time is counted in frames.
#pragma once
#include <cstdint>

class Clock;

struct FrameClock {
    uint32_t lastTick = 0;
    uint32_t frameMs = 1;

    void Start(Clock& clock);
    // Waits until 33 ms have passed since lastTick. Sleeps for most of the wait and only
    // spins through the last two milliseconds, so waiting does not hold a processor core.
    void WaitForFrame(Clock& clock);
};

struct FrameStatistics {
    int fps = 0;
    int boxes = 0;

    // fps = 1000 / frameMs (0 when frameMs is 0); boxes = boxes in use in the world.
    void Refresh(uint32_t frameMs, int boxesInUse);
};
