// The colour animation kinds and the stage's colour load.
#include "render/ColourAnimation.h"
#include "core/ConfigFile.h"
#include "physics/World.h"
#include "render/Renderer.h"
#include "common/Random.h"

namespace {
// A swing between 0.5 and 3.5 that stops exactly on either end before turning.
float Swing(float& value, bool& rising, float step) {
    // From end to end takes 18 updates at a step of 0.175 and about 75 at 0.04.
    if (rising) {
        value += step;
        if (value >= 3.5f) value = 3.5f, rising = false;
    } else {
        value -= step;
        if (value <= 0.5f) value = 0.5f, rising = true;
    }
    return value;
}

// The counter runs round 32 updates, eight on each of the four positions; the wrap to 0 already
// belongs to the first eight.
float StrobeBlend(int& counter) {
    if (++counter >= 32) {
        counter = 0;
        return 0.5f;
    }
    return counter < 8 ? 0.5f : counter < 16 ? 1.5f : counter < 24 ? 2.5f : 3.5f;
}

// A flash jumps to the second scheme and flickers back; between flashes the view rests at 0.7.
float StormBlend(int& target, int& count, bool& thunder) {
    // Everything is timed by the updates left to the target: thunder at 20, the full flash from 14
    // to 11, the flicker from 10 to 1, and a new target at 0.
    ++count;
    thunder = count == target - 20;
    const int before = target - count;
    if (before >= 11 && before <= 14) return 1.5f;
    static const float kFlicker[11] = {0.7f, 0.9f, 1.1f, 1.3f, 1.5f, 0.9f, 1.3f, 1.5f, 1.1f, 1.3f, 0.7f};
    // Indexed by the updates left, so the table plays from its last entry back to its second.
    if (before >= 1 && before <= 10) return kFlicker[before];
    if (before == 0) {
        target = RandomInt() % 151 + 60;
        count = 0;
    }
    return 0.7f;
}

// These are the positions ProgressBlend gives for the same stages at progress 0, so the menu
// already shows where the continued stage will begin.
float MenuTarget(const BlendInputs& inputs) {
    if (!inputs.continueHighlighted) return 0.0f;
    switch (inputs.continueStage) {
    case 2: case 5: return 1.5f;
    case 3: case 6: return 2.5f;
    default: return 0.0f;
    }
}

float ProgressBlend(ColourAnimationState& state, const BlendInputs& inputs) {
    if (inputs.onTitle) {
        const float target = MenuTarget(inputs);
        float& blend = state.menuBlend;
        // Moves at most 0.1 per update and stops on the target rather than swinging around it.
        if (blend < target) blend = std::min(blend + 0.1f, target);
        if (blend > target) blend = std::max(blend - 0.1f, target);
        return blend;
    }
    const float p = inputs.progress;
    // Stages 1 to 3 join up: 0 to 1.5, 1.5 to 2.5, then 2.5 to 4. Stages 4 to 6 repeat them.
    switch (inputs.stage) {
    case 1: case 4: return 1.5f * p;
    case 2: case 5: return p + 1.5f;
    case 3: case 6: return 1.5f * p + 2.5f;
    case 9: return 1.5f * p + 0.5f;
    default: return 0.0f;
    }
}
}  // namespace

// Only the state of the current kind advances; the others hold their place until a stage uses them
// again.
BlendResult ComputeBlend(ColourAnimationState& state, const BlendInputs& inputs) {
    BlendResult result;
    switch (state.colourAnimation) {
    case Stormy: result.position = StormBlend(state.thunderTarget, state.thunderCount, result.thunder); break;
    case FastSwing: result.position = Swing(state.fastSwing, state.fastRising, 0.175f); break;
    case SlowSwing: result.position = Swing(state.slowSwing, state.slowRising, 0.04f); break;
    case Strobe: result.position = StrobeBlend(state.strobeCounter); break;
    default: result.position = ProgressBlend(state, inputs); break;
    }
    return result;
}

void LoadStageColors(ColourAnimationState& state, Renderer& renderer, World& world, int stage, bool runActive) {
    if (stage == 4 && !runActive) return;
    StageColours colours;
    // When this is false the old schemes and animation stay, yet the slots below still get fresh
    // picks.
    if (StageColourSchemes(stage, ConfigFile("GFXConfig"), colours)) {
        state.colourAnimation = colours.colourAnimation;
        for (int i = 0; i < 4; ++i) LoadScheme(renderer.schemes[i], colours.schemes[i]);
    }
    renderer.freezeBlend = false;
    // Must follow the scheme loads, since the picks draw on the ranges just read.
    for (int slot = 0; slot < kColorSlots; ++slot) {
        for (int i = 0; i < 4; ++i) renderer.colorSlots[slot].schemeColors[i] = PickColor(renderer.schemes[i]);
        world.boxesAssigned[slot] = 0;
    }
    for (SphereBody& sphere : world.spherePool) renderer.PickSphereColors(sphere.phaseColors);
}
