// Counts how many times something happened in the last second of the clock: the drawn
// pictures and the game frames, shown apart on the debug overlay.
#pragma once
#include <cstdint>
#include <deque>

class RateMeter {
public:
    // One event at `now` (milliseconds); the rate then counts the events of (now - 1000, now].
    void Count(uint32_t now);
    int perSecond = 0;

private:
    std::deque<uint32_t> times;
};
