// How well two colours tell apart for the eye: the relative luminance of a colour and the
// contrast ratio of two (1 for the same light, 21 for black on white), as readability
// guidelines measure them. Used to choose the colours of things the player must find.
#pragma once
#include "render/ColorScheme.h"

// Relative luminance of the colour's red, green and blue (sRGB), 0 to 1; alpha is ignored.
float Luminance(const Rgba& colour);
// (lighter + 0.05) / (darker + 0.05), in either order.
float ContrastRatio(const Rgba& a, const Rgba& b);
// The colour seen when `over` is drawn with its alpha on an opaque `under`.
Rgba Over(const Rgba& over, const Rgba& under);
