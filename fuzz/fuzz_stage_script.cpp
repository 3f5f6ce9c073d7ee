// Fuzz target: a stage script ("scripts/*.vxs").
#include "FuzzInput.h"
#include "rules/StageScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StageScript script;
    LoadScript(script, WriteFuzzInput(data, size, ".vxs"));
    return 0;
}
