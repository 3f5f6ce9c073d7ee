// The gamepad as more keys: its sticks, d-pad and buttons hold down the keys of the actions
// they are bound to, on top of the keyboard's own. The game reads one key table as before,
// so its rules stay the same and a replay records what the pad did as key presses.
#pragma once
#include <string>
#include "core/Input.h"
#include "platform/Joystick.h"
#include "platform/Keyboard.h"

class ConfigFile;

// Which pad control drives what, from the "pad_" entries of INPConfig; -1 for none.
struct GamepadBindings {
    int attack = 0, grab1 = 2, grab2 = 1;  // face buttons: A, X, B on the usual layout
    int start = 7, back = 6;
    int moveX = 0, moveY = 1;      // left stick
    int cameraX = 3, cameraY = 4;  // right stick
    int dpadX = 6, dpadY = 7;      // d-pad reported as two axes (it may also be a hat)
    int deadZone = 12000;          // of 32767: a stick moved less counts as centred
    uint8_t actionKeys[ActionCount] = {};
};

GamepadBindings LoadGamepadBindings(const ConfigFile& inputConfig);

class GamepadKeyboard : public Keyboard {
public:
    GamepadKeyboard(Keyboard& keys, Joystick& pad, const GamepadBindings& bindings)
        : keys(keys), pad(pad), bindings(bindings) {}
    bool Acquire() override { return keys.Acquire(); }
    void Unacquire() override { keys.Unacquire(); }
    // The keyboard's state with the pad's keys added. The pad alone never fails a read.
    bool ReadState(uint8_t state[256]) override;
    void RebindActionKeys(const uint8_t* actionKeys, int count) override;
    // The pad's name while one is connected, else empty.
    const std::string& PadName() const { return padName; }

private:
    void AddPadKeys(const JoystickState& read, uint8_t state[256]) const;

    Keyboard& keys;
    Joystick& pad;
    GamepadBindings bindings;
    std::string padName;
};
