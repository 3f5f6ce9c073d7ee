// Fuzz target: the high-score table ("scores.hs"), loaded and looked up.
#include "FuzzInput.h"
#include "frontend/HighScores.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HighScoreTable table([] { return 1u; });
    table.Load(WriteFuzzInput(data, size, ".hs"), [] { return 1u; });
    table.HasPlayerEntry();
    table.Find(kNewHighScoreName);
    return 0;
}
