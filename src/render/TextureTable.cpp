// The texture slot table and the size rule of the texture loader.
#include "render/TextureTable.h"

#include <algorithm>

// The position in this list is the slot number drawing code uses as a literal: the world pass
// binds 18 for bomb wicks and 2, 3 or 4 for walls. Moving an entry changes what those draws show.
const char* const kTextureFiles[kTextureSlotCount] = {
    "graphics/boxcel.png",        "graphics/bigboxcel.png",   "graphics/wallcel6.png",
    "graphics/wallcel4.png",      "graphics/wallcel2.png",    "graphics/sphereCel.png",
    "graphics/sphereshade.png",   "graphics/kaboom.png",      "graphics/dust1.png",
    "graphics/dust2.png",         "graphics/bombspike.png",   "graphics/alpha_dot.png",
    "graphics/smoke1.png",        "graphics/boom_b.png",      "graphics/boom_o1.png",
    "graphics/boom_o2.png",       "graphics/boom_m.png",      "graphics/boom_exc.png",
    "graphics/wick.png",          "graphics/spark1.png",      "graphics/bowling_crash.png",
    "graphics/chain.png",         "graphics/kungfu.png",      "graphics/mad_bomber.png",
    "graphics/health.png",        "graphics/arrow.png",       "graphics/health_up.png",
    "graphics/whirlwind.png",     "graphics/clock.png",       "graphics/max_chain_large.png",
    "graphics/gauge_top.png",     "graphics/gauge_bottom.png", "graphics/boxpile1.png",
    "graphics/boxpile2.png",      "graphics/boxpile3.png",    "graphics/boxpile4.png",
    "graphics/boxpile5.png",      "graphics/BL_rain.png",     "graphics/BL_rain_med.png",
    "graphics/BL_rain_hard.png",  "graphics/BL_bodders.png",  "graphics/BL_fodders.png",
    "graphics/BL_qk_15.png",      "graphics/BL_qk_20.png",    "graphics/BL_qk_30.png",
    "graphics/BL_endurance.png",  "graphics/cape.png",
};

int TextureSide(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    // A power of two has a single bit set, so clearing its lowest set bit leaves zero: 64 & 63 is
    // 0, 96 & 95 is 64.
    const bool powerOfTwo = (width & (width - 1)) == 0;
    // Returns before the limit is looked at, so 8192 x 8192 is accepted while 5000 x 5000 gets 0.
    if (width == height && powerOfTwo) return width;
    const int longest = std::max(width, height);
    for (int side = 2; side <= kLargestTextureSide; side *= 2) {
        if (side >= longest) return side;
    }
    return 0;
}

bool TextureSize(int width, int height, int& textureWidth, int& textureHeight) {
    // TextureSide only decides acceptance here; on a refusal both outputs keep their old values.
    if (TextureSide(width, height) == 0) return false;
    auto padded = [](int size) {
        // 300 x 40 becomes 512 x 64, and an exact power of two stays as it is.
        int extent = 1;
        while (extent < size) extent *= 2;
        return extent;
    };
    textureWidth = padded(width);
    textureHeight = padded(height);
    return true;
}
