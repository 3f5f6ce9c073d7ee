// Picture pacing on the millisecond clock, with the interval's fraction of a millisecond
// carried over so 60 or 144 pictures a second come out right on average.
#include "app/PicturePacing.h"
#include "app/FrameClock.h"
#include "platform/Clock.h"

namespace {
int32_t Until(uint32_t tick, uint32_t now) { return static_cast<int32_t>(tick - now); }
}  // namespace

int PicturesPerSecond(int maxFps, bool vsync, int refreshRate) {
    if (maxFps > 0) return maxFps;
    return vsync && refreshRate > 0 ? refreshRate : 0;
}

bool PicturePacing::FramePictureDue(Clock& clock) const {
    return perSecond <= 0 || perSecond >= 30 || Until(nextPicture, clock.Ticks()) <= 0;
}

bool PicturePacing::WaitForPicture(Clock& clock, const FrameClock& frames) {
    for (;;) {
        const uint32_t now = clock.Ticks();
        const int32_t toFrame = Until(frames.dueTick, now);
        const int32_t toPicture = Until(nextPicture, now);
        if (toFrame <= 0 || toFrame <= toPicture) return false;
        if (toPicture <= 0) return true;
        clock.Sleep(static_cast<uint32_t>(toPicture));
    }
}

void PicturePacing::Drawn(Clock& clock) {
    const uint32_t now = clock.Ticks();
    if (perSecond <= 0) {
        nextPicture = now + 1;
        return;
    }
    const uint32_t interval = 1000u / static_cast<uint32_t>(perSecond);
    remainder += 1000 % perSecond;
    const uint32_t carry = remainder >= perSecond ? 1u : 0u;
    if (carry) remainder -= perSecond;
    // A picture that came late starts the rhythm again rather than rushing the next ones.
    if (Until(nextPicture + interval + carry, now) <= 0)
        nextPicture = now + interval + carry;
    else
        nextPicture += interval + carry;
}
