// Fuzz target: a configuration section ("Data/*.dat") and every lookup conversion.
#include "FuzzInput.h"
#include "core/ConfigFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ConfigFile section;
    section.LoadFile(WriteFuzzInput(data, size, ".dat"));
    for (const auto& entry : section.Entries()) {
        section.GetInt(entry.first);
        section.GetFloat(entry.first);
    }
    return 0;
}
