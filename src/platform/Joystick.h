// The leading gamepad, read once per frame. A pad with a known layout (a game controller)
// reports its sticks and buttons in the layout's order, the same for every make of pad; a
// pad without one reports its raw joystick numbers. The real one follows pads being plugged
// in and pulled out; the headless one is scripted by tests.
#pragma once
#include <cstdint>
#include <string>

// The game-controller layout's order, the same as its names' order in GamepadKeyboard.
namespace PadAxis {
constexpr int LeftX = 0, LeftY = 1, RightX = 2, RightY = 3, LeftTrigger = 4, RightTrigger = 5;
}
namespace PadButton {
constexpr int A = 0, B = 1, X = 2, Y = 3, Back = 4, Guide = 5, Start = 6, LeftStick = 7, RightStick = 8,
              LeftShoulder = 9, RightShoulder = 10, DpadUp = 11, DpadDown = 12, DpadLeft = 13, DpadRight = 14;
}

struct JoystickState {
    static constexpr int kAxes = 8, kButtons = 16;
    bool connected = false;
    // True when axes and buttons follow the game-controller layout; false for raw numbers.
    bool controller = false;
    int16_t axes[kAxes] = {};  // -32768 (left, up) .. 32767 (right, down); triggers 0 .. 32767
    bool buttons[kButtons] = {};
    int hatX = 0, hatY = 0;    // the d-pad: -1, 0 or 1; y grows downwards like the sticks
    std::string name;
};

class Joystick {
public:
    virtual ~Joystick() = default;
    // Fills state; state.connected is false (and the rest zero) while no pad is there.
    virtual void Read(JoystickState& state) = 0;
};
