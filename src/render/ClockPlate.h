// The stage clock's digits on a dark plate with an outline, so they read over boxes of any
// colour, and the caption above them that says what the clock counts.
#pragma once
#include <string>
#include "render/ScreenSpot.h"
#include "rules/StageRun.h"

class Renderer;

// "Time Bonus" on the main stages, where the time left is paid as points on getting out;
// "Time Left" on the bonus stages, which end when it runs out.
const char* ClockCaption(int stage);
// The digits' plate and the caption's, on the 2-D space. The caption stands above the
// digits and above `floor` (the top of the clock's icon beside them).
HudBox ClockPlateBox(const Renderer& renderer, const StageRun& run);
HudBox ClockCaptionBox(const Renderer& renderer, const StageRun& run, float floor);
void DrawClockPlate(Renderer& renderer, const StageRun& run, float floor, int alpha);
