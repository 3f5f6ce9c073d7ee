/*
 * Clamps and linearises each channel before weighing them into a luminance, on which the contrast
 * ratio rests, while blending mixes the channels as they are.
 */
#include "render/Contrast.h"
#include <algorithm>
#include <cmath>

namespace {
float Linear(float channel) {
    const float c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
}  // namespace

float Luminance(const Rgba& colour) {
    return 0.2126f * Linear(colour.r) + 0.7152f * Linear(colour.g) + 0.0722f * Linear(colour.b);
}

float ContrastRatio(const Rgba& a, const Rgba& b) {
    const float la = Luminance(a), lb = Luminance(b);
    // The 0.05 keeps the divisor above zero for black: white against it gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Rgba Over(const Rgba& over, const Rgba& under) {
    const float k = std::clamp(over.a, 0.0f, 1.0f);
    return Rgba{over.r * k + under.r * (1.0f - k), over.g * k + under.g * (1.0f - k), over.b * k + under.b * (1.0f - k),
                1.0f};
}
