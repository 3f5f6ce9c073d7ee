// Frame wait and statistics. Tick differences are taken as signed 32-bit numbers so the
// wait survives the millisecond timer wrapping.
#include "app/FrameClock.h"
#include <algorithm>
#include "platform/Clock.h"

namespace {
constexpr uint32_t kSpinMs = 2;

int32_t Until(uint32_t tick, uint32_t now) { return static_cast<int32_t>(tick - now); }
}  // namespace

void FrameClock::Start(Clock& clock) {
    lastTick = clock.Ticks();
    dueTick = lastTick + kFrameMs;
}

void FrameClock::WaitForFrame(Clock& clock) {
    const uint32_t previousTick = lastTick;
    for (;;) {
        lastTick = clock.Ticks();
        frameMs = lastTick - previousTick;
        const int32_t early = Until(dueTick, lastTick);
        if (early <= 0) break;
        const uint32_t remaining = static_cast<uint32_t>(early);
        clock.Sleep(remaining > kSpinMs ? remaining - kSpinMs : 0);
    }
    const uint32_t late = lastTick - dueTick;
    const uint32_t allowedLag = kFrameMs * static_cast<uint32_t>(std::max(maxCatchUp, 1) - 1);
    // Further behind than the catch-up allows, the rest of the backlog is dropped: the
    // frames allowed still run back to back, and the game only then falls behind real time.
    dueTick = (late > allowedLag ? lastTick - allowedLag : dueTick) + kFrameMs;
}

bool FrameClock::FrameDue(Clock& clock) const { return Until(dueTick, clock.Ticks()) <= 0; }

float FrameClock::Fraction(Clock& clock) const {
    const int32_t left = std::clamp<int32_t>(Until(dueTick, clock.Ticks()), 0, kFrameMs);
    return 1.0f - static_cast<float>(left) / static_cast<float>(kFrameMs);
}

void FrameStatistics::Refresh(uint32_t ms, int frames, int boxesInUse) {
    fps = ms == 0 ? 0 : static_cast<int>(1000u * static_cast<uint32_t>(frames) / ms);
    boxes = boxesInUse;
}
