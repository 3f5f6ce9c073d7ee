// Colour arithmetic of the renderer: the blend between the four loaded colour schemes
// and conversions between the colour record and the bodies' four-float colours.
#pragma once
#include <cstdint>
#include "render/ColorScheme.h"

Rgba RgbaOf(const float (&c)[4]);
void StoreRgba(const Rgba& colour, float (&out)[4]);
Rgba Lerp(const Rgba& from, const Rgba& to, float t);
// The colour as a device colour word 0xAARRGGBB, each part rounded to the nearest of 256
// levels and held to 0..1 first.
uint32_t ArgbOf(const Rgba& colour);

// The colour of four per-scheme colours at a blend position: scheme 1 below 0.5, then
// linear between neighbouring schemes in bands of one, scheme 4 from 3.5.
Rgba SchemeBlend(const Rgba (&colours)[4], float position);
