// Fuzz target: a sphere mesh ("models/sphere*.vxm").
#include "FuzzInput.h"
#include "render/SphereMeshFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SphereMeshData mesh;
    LoadSphereMeshFile(WriteFuzzInput(data, size, ".vxm"), mesh);
    return 0;
}
