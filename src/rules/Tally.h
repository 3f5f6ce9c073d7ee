// The tallies after a stage, one frame per call. The main-stage tally turns the health
// left, the time under par and the longest chain into chips, whose number chooses the next
// stage; the bonus tally pays a bonus stage's result. Their drawing reads the tally state.
#pragma once
#include "rules/StageRun.h"

class StageWorld;

struct TallyState {
    int phase = 0;
    int step = 0;
    int chips = 0;
    int delay = 0;
    // Paces each step so the screen can animate it (see Tally.cpp).
    int counter = 0;
    float ramp = 0.0f;
    int colours[40] = {};
};

// One frame of a tally; keyPressed: a confirm key went down this frame.
void RunStageTally(StageRun& run, TallyState& tally, StageWorld& world, bool keyPressed);
void RunBonusTally(StageRun& run, TallyState& tally, StageWorld& world, bool keyPressed);
