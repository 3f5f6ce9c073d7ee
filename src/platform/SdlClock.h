// The real clock: SDL's millisecond timer.
#pragma once
#include "platform/Clock.h"

class SdlClock : public Clock {
public:
    uint32_t Ticks() override;
    void Sleep(uint32_t ms) override;
};
