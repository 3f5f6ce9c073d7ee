// The arrows on the wall tops that show where the pile is high enough to walk out: their
// colours, chosen against the wall they lie on so that they stand out in every colour scheme.
#pragma once
#include "render/ColorScheme.h"

struct MarkerLook {
    Rgba core;  // the arrow itself, whichever of light and dark stands out more from the wall
    Rgba rim;   // the band around it, the other one
};

// Light and dark are told apart by brightness, not hue: a player who cannot tell red from
// green still finds the arrow on any wall.
MarkerLook MarkerLookOn(const Rgba& wall);
// The rim's size against the arrow's at a pulse of 0.2 to 0.8.
float MarkerRimScale(float pulse);
