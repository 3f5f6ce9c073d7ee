// Fuzz target: a colour scheme ("data/Colors/*.csc").
#include "FuzzInput.h"
#include "render/ColorScheme.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ColorScheme scheme;
    LoadSchemeFile(scheme, WriteFuzzInput(data, size, ".csc"));
    return 0;
}
