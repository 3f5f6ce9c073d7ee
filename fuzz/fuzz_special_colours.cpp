// Fuzz target: the special colours of character parts ("data/Colors/SpecialColors.ccs").
#include "FuzzInput.h"
#include "render/ColorScheme.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadSpecialColors(WriteFuzzInput(data, size, ".ccs"));
    return 0;
}
