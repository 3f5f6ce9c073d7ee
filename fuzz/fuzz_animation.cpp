// Fuzz target: an animation ("models/*.vxa").
#include "FuzzInput.h"
#include "characters/Animation.h"

// Loads the input bytes as a .vxa file into a fresh Animation each call.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Animation animation;
    LoadAnimation(animation, WriteFuzzInput(data, size, ".vxa"));
    return 0;
}
