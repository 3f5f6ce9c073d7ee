// The real keyboard: SDL's key state translated into scan-code numbering.
#pragma once
#include "platform/Keyboard.h"

class SdlKeyboard : public Keyboard {
public:
    bool Acquire() override { return true; }
    void Unacquire() override {}
    bool ReadState(uint8_t state[256]) override;
};
