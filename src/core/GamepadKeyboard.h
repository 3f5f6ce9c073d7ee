// The gamepad as more keys: its sticks, d-pad and buttons hold down the keys of the actions
// they are bound to, on top of the keyboard's own. The game reads one key table as before,
// so its rules stay the same and a replay records what the pad did as key presses.
#pragma once
#include <string>
#include "core/Input.h"
#include "platform/Joystick.h"
#include "platform/Keyboard.h"

class ConfigFile;

// Which pad control drives what, in one numbering; -1 for none.
struct PadControls {
    int attack, grab1, grab2;  // face buttons
    int start, back;
    int moveX, moveY;      // left stick
    int cameraX, cameraY;  // right stick
    int dpadX, dpadY;      // a raw pad's d-pad reported as two axes (it may also be a hat)
    int leftShoulder, rightShoulder;  // Page Up and Page Down: the replay viewer's jumps
};

// The "pad_" entries of INPConfig. A name (a, b, x, y, start, leftx, ...) binds a game
// controller's control; a number binds a raw joystick's, as older settings did.
struct GamepadBindings {
    PadControls controller = {PadButton::A, PadButton::X, PadButton::B, PadButton::Start, PadButton::Back,
                              PadAxis::LeftX, PadAxis::LeftY, PadAxis::RightX, PadAxis::RightY, -1, -1,
                              PadButton::LeftShoulder, PadButton::RightShoulder};
    PadControls joystick = {0, 2, 1, 7, 6, 0, 1, 3, 4, 6, 7, 4, 5};  // the usual raw numbering
    int deadZone = 12000;  // of 32767: a stick moved less counts as centred
    uint8_t actionKeys[ActionCount] = {};
};

GamepadBindings LoadGamepadBindings(const ConfigFile& inputConfig);

// A game controller's button or axis by its name in the layout; -1 for an unknown name.
int PadButtonOfName(const std::string& name);
int PadAxisOfName(const std::string& name);
// The layout's name of a game controller's button or axis; "none" for -1 or one out of range.
std::string PadButtonName(int button);
std::string PadAxisName(int axis);

class GamepadKeyboard : public Keyboard {
public:
    GamepadKeyboard(Keyboard& keys, Joystick& pad, const GamepadBindings& bindings)
        : keys(keys), pad(pad), bindings(bindings) {}
    bool Acquire() override { return keys.Acquire(); }
    void Unacquire() override { keys.Unacquire(); }
    // The keyboard's state with the pad's keys added. The pad alone never fails a read.
    bool ReadState(uint8_t state[256]) override;
    void RebindActionKeys(const uint8_t* actionKeys, int count) override;
    bool TypesText() const override { return keys.TypesText(); }
    std::string TakeText() override { return keys.TakeText(); }
    // The pad's name while one is connected, else empty.
    const std::string& PadName() const { return padName; }
    std::string PadControlOf(int action) const override;

private:
    void AddPadKeys(const JoystickState& read, uint8_t state[256]) const;

    Keyboard& keys;
    Joystick& pad;
    GamepadBindings bindings;
    std::string padName;
    // Last read's keys from each source, to tell which one was pressed last.
    uint8_t lastKeys[256] = {};
    uint8_t lastPad[256] = {};
    bool padPressedLast = false;
    bool padHasLayout = false;
};
