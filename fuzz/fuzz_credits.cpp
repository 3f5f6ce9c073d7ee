// Fuzz target: the credits file ("Data/credits.vxc").
#include "FuzzInput.h"
#include "frontend/CreditsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadCredits(WriteFuzzInput(data, size, ".vxc"));
    return 0;
}
