// The real keyboard: SDL2's key state, by key position, translated into scan-code numbering.
// A key pressed and released between two reads still shows as down in the next read, so a
// quick tap is never lost to the 33 ms frame. Text comes from SDL's text input, so a name is
// typed as the player's layout and input method write it.
#pragma once
#include "platform/Keyboard.h"

class SdlKeyboard : public Keyboard {
public:
    SdlKeyboard();
    ~SdlKeyboard() override;
    bool Acquire() override { return true; }
    void Unacquire() override {}
    bool ReadState(uint8_t state[256]) override;
    bool TypesText() const override { return true; }
    std::string TakeText() override;
};
