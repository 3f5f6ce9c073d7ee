// The first gamepad, read once per frame: its sticks, its d-pad hat and its buttons in
// SDL's joystick numbering. The real one follows pads being plugged in and pulled out; the
// headless one is scripted by tests.
#pragma once
#include <cstdint>
#include <string>

struct JoystickState {
    static constexpr int kAxes = 8, kButtons = 16;
    bool connected = false;
    int16_t axes[kAxes] = {};  // -32768 (left, up) .. 32767 (right, down)
    bool buttons[kButtons] = {};
    int hatX = 0, hatY = 0;    // -1, 0 or 1; y grows downwards like the sticks
    std::string name;
};

class Joystick {
public:
    virtual ~Joystick() = default;
    // Fills state; state.connected is false (and the rest zero) while no pad is there.
    virtual void Read(JoystickState& state) = 0;
};
