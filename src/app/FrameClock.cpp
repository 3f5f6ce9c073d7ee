// Frame wait and statistics.
#include "app/FrameClock.h"
#include "platform/Clock.h"

namespace {
constexpr uint32_t kFrameMs = 33;
constexpr uint32_t kSpinMs = 2;
}  // namespace

void FrameClock::Start(Clock& clock) { lastTick = clock.Ticks(); }

void FrameClock::WaitForFrame(Clock& clock) {
    const uint32_t previousTick = lastTick;
    for (;;) {
        lastTick = clock.Ticks();
        frameMs = lastTick - previousTick;
        if (frameMs >= kFrameMs) return;
        uint32_t remaining = kFrameMs - frameMs;
        clock.Sleep(remaining > kSpinMs ? remaining - kSpinMs : 0);
    }
}

void FrameStatistics::Refresh(uint32_t frameMs, int boxesInUse) {
    fps = frameMs == 0 ? 0 : static_cast<int>(1000 / frameMs);
    boxes = boxesInUse;
}
