// A failed read is recorded as such, so the replayed game re-acquires at the same frame.
#include "app/ReplayKeyboards.h"

bool RecordingKeyboard::ReadState(uint8_t state[256]) {
    if (!source.ReadState(state)) {
        replay.AddFailedRead();
        return false;
    }
    replay.AddFrame(state);
    return true;
}
