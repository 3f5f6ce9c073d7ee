// How the arena's colours move while a stage is played: which four schemes a stage loads
// with which animation, and once per update where the blend between them stands — sliding
// with the stage script's progress, swinging fast or slow, strobing like a disco, or
// resting dark with storm flashes and thunder.
#pragma once

class Renderer;
class World;

// Carried over from stage to stage for the whole run.
struct ColourAnimationState {
    // The stage's animation kind, loaded with its schemes.
    int colourAnimation = 0;
    // The storm counts thunderCount toward thunderTarget, drawing the next target from the
    // game's generator when a flash ends.
    int thunderTarget = 0;
    int thunderCount = 0;
    int strobeCounter = 0;
    float slowSwing = 0.5f, fastSwing = 0.5f;
    bool slowRising = true, fastRising = true;
    float menuBlend = 0.0f;
};

struct BlendInputs {
    int stage = 1;
    float progress = 0.0f;  // the stage script's, 0..1
    bool onTitle = false;   // the main menu owns the screen
    // The menu's entry (selected, or being moved to) reads "Continue".
    bool continueHighlighted = false;
    int continueStage = 1;
};

struct BlendResult {
    float position = 0.0f;
    bool thunder = false;  // the storm's thunder sounds this update
};

// One update's blend position.
BlendResult ComputeBlend(ColourAnimationState& state, const BlendInputs& inputs);
// At every stage start, before the arena is rebuilt: the stage's schemes and animation,
// fresh box slot and sphere colours. Stage 4 started outside a run keeps everything.
void LoadStageColors(ColourAnimationState& state, Renderer& renderer, World& world, int stage, bool runActive);
