// The stage intro's frames: the wait, the fade in, the prompt and the fade out.
#include "frontend/StageIntro.h"

bool StageIntro::Step(int stage, bool confirmPressed) {
    if (timer > 0) {
        --timer;
        return false;
    }
    const bool runsPrompt = stage == 1 || stage >= 7;
    if (runsPrompt) {
        if (waiting) {
            if (counter < 15)
                ++counter;
            else if (confirmPressed)
                waiting = false;
            return false;
        }
        if (--counter > 0) return false;
        waiting = true;
    }
    return true;
}
