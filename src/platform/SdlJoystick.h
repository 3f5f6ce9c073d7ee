// The real gamepad: SDL 1.2's joystick. SDL 1.2 has no hot-plug events, so the input device
// folder is looked at every two seconds or so and the joystick subsystem is started anew
// only when its set of devices changed: a cheap check that never stalls a frame.
#pragma once
#include <string>
#include "platform/Joystick.h"

struct _SDL_Joystick;

class SdlJoystick : public Joystick {
public:
    SdlJoystick();
    ~SdlJoystick() override;
    void Read(JoystickState& state) override;

private:
    void Reopen();

    _SDL_Joystick* pad = nullptr;
    std::string devices;  // the device names last seen
    int readsUntilCheck = 0;
};
