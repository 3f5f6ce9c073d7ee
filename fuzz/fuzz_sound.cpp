// Fuzz target: a sound file (WAV effects, OGG music) decoded whole.
#include "FuzzInput.h"
#include "platform/SoundDevice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DecodedSound sound;
    DecodeSoundFile(WriteFuzzInput(data, size, ".snd"), sound);
    return 0;
}
