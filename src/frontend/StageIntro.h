// The panel that introduces a stage: a wait, then on the first stage and the bonus stages a
// panel that fades in, waits for a confirm key and fades out before play begins.
#pragma once

struct StageIntro {
    int timer = 0;
    // The panel's fade, 0..15.
    int counter = 0;
    bool waiting = true;

    // One frame of the intro; true once play may begin.
    bool Step(int stage, bool confirmPressed);
};
