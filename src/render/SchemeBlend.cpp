// The piecewise scheme blend shared by the backdrop, the box slots, spheres and tiles.
#include "render/SchemeBlend.h"

Rgba RgbaOf(const float (&c)[4]) { return {c[0], c[1], c[2], c[3]}; }

uint32_t ArgbOf(const Rgba& colour) {
    auto level = [](float part) {
        const float held = part > 0.0f ? (part < 1.0f ? part : 1.0f) : 0.0f;  // NaN is held to 0
        // Adding a half before the cast rounds to nearest: 0.5 gives 128, and 1 gives 255.5, cut
        // to 255, so no part spills into its neighbour's byte.
        return static_cast<uint32_t>(held * 255.0f + 0.5f);
    };
    return level(colour.a) << 24 | level(colour.r) << 16 | level(colour.g) << 8 | level(colour.b);
}

void StoreRgba(const Rgba& colour, float (&out)[4]) {
    out[0] = colour.r;
    out[1] = colour.g;
    out[2] = colour.b;
    out[3] = colour.a;
}

// t is not held to 0..1; SchemeBlend passes only values within that range.
Rgba Lerp(const Rgba& from, const Rgba& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Rgba SchemeBlend(const Rgba (&colours)[4], float p) {
    if (p < 0.5f) return colours[0];
    if (p < 1.5f) return Lerp(colours[0], colours[1], p - 0.5f);
    if (p < 2.5f) return Lerp(colours[1], colours[2], p - 1.5f);
    if (p < 3.5f) return Lerp(colours[2], colours[3], p - 2.5f);
    return colours[3];
}
