// The warning under the health pips when little health is left on a stage that can end the
// run: words and a slow throb, not only the pips' colour.
#pragma once
#include "render/ScreenSpot.h"
#include "rules/StageRun.h"

class Renderer;

// Health at or under which the warning shows.
constexpr int kLowHealth = 2;
bool LowHealthShown(const StageRun& run);
HudBox LowHealthBox(const Renderer& renderer, float healthLabelBaseline);
// Throbs with the stage's frame count; steady with `gentle`.
void DrawLowHealthWarning(Renderer& renderer, const StageRun& run, float healthLabelBaseline, int alpha, bool gentle);
