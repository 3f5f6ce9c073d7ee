// Fuzz target: a picture (PNG textures, logos and the gauge).
#include "FuzzInput.h"
#include "platform/ImageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ImageData image;
    LoadImageFile(WriteFuzzInput(data, size, ".png"), image);
    return 0;
}
