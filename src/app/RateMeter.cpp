// Events older than a second leave from the front; signed differences keep it right
// across the timer wrapping.
#include "app/RateMeter.h"

void RateMeter::Count(uint32_t now) {
    times.push_back(now);
    while (static_cast<int32_t>(now - times.front()) >= 1000) times.pop_front();
    perSecond = static_cast<int>(times.size());
}
