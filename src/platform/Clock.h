// The millisecond clock read only by the frame wait. The headless clock is manual: sleeping
// advances it, so a headless game runs as fast as the CPU allows with the same frame rules.
#pragma once
#include <cstdint>

class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t Ticks() = 0;
    // Gives up the processor for about ms milliseconds; 0 only yields.
    virtual void Sleep(uint32_t ms) = 0;
};
