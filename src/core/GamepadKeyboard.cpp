// Pad controls become held keys; a pad that comes or goes is noted in the log.
#include "core/GamepadKeyboard.h"
#include "core/ConfigFile.h"
#include "core/KeyCodes.h"
#include "core/Log.h"

namespace {
int Binding(const ConfigFile& config, const char* key, int fallback) {
    return config.GetString(key).empty() ? fallback : config.GetInt(key);
}

int16_t Axis(const JoystickState& read, int axis) {
    return axis >= 0 && axis < JoystickState::kAxes ? read.axes[axis] : 0;
}

bool Button(const JoystickState& read, int button) {
    return button >= 0 && button < JoystickState::kButtons && read.buttons[button];
}
}  // namespace

GamepadBindings LoadGamepadBindings(const ConfigFile& config) {
    GamepadBindings b;
    b.attack = Binding(config, "pad_attack", b.attack);
    b.grab1 = Binding(config, "pad_grab1", b.grab1);
    b.grab2 = Binding(config, "pad_grab2", b.grab2);
    b.start = Binding(config, "pad_start", b.start);
    b.back = Binding(config, "pad_back", b.back);
    b.moveX = Binding(config, "pad_movex", b.moveX);
    b.moveY = Binding(config, "pad_movey", b.moveY);
    b.cameraX = Binding(config, "pad_camerax", b.cameraX);
    b.cameraY = Binding(config, "pad_cameray", b.cameraY);
    b.dpadX = Binding(config, "pad_dpadx", b.dpadX);
    b.dpadY = Binding(config, "pad_dpady", b.dpadY);
    b.deadZone = Binding(config, "pad_deadzone", b.deadZone);
    BindActionKeys(config, b.actionKeys);
    return b;
}

void GamepadKeyboard::AddPadKeys(const JoystickState& read, uint8_t state[256]) const {
    const int dead = bindings.deadZone;
    auto hold = [&](int action, bool on) {
        if (on && bindings.actionKeys[action] != 0) state[bindings.actionKeys[action]] = 0x80;
    };
    const int moveX = Axis(read, bindings.moveX), moveY = Axis(read, bindings.moveY);
    const int dpadX = Axis(read, bindings.dpadX), dpadY = Axis(read, bindings.dpadY);
    hold(ActionMoveLeft, moveX < -dead || dpadX < -dead || read.hatX < 0);
    hold(ActionMoveRight, moveX > dead || dpadX > dead || read.hatX > 0);
    hold(ActionMoveUp, moveY < -dead || dpadY < -dead || read.hatY < 0);
    hold(ActionMoveDown, moveY > dead || dpadY > dead || read.hatY > 0);
    const int cameraX = Axis(read, bindings.cameraX), cameraY = Axis(read, bindings.cameraY);
    hold(ActionCameraLeft, cameraX < -dead);
    hold(ActionCameraRight, cameraX > dead);
    hold(ActionCameraUp, cameraY < -dead);
    hold(ActionCameraDown, cameraY > dead);
    hold(ActionAttack, Button(read, bindings.attack));
    hold(ActionGrab1, Button(read, bindings.grab1));
    hold(ActionGrab2, Button(read, bindings.grab2));
    // Start opens and closes the pause menu; Back is the menu's quit key.
    hold(ActionExit, Button(read, bindings.start));
    if (Button(read, bindings.back)) state[Key::Q] = 0x80;
}

void GamepadKeyboard::RebindActionKeys(const uint8_t* actionKeys, int count) {
    for (int action = 0; action < count && action < ActionCount; ++action) bindings.actionKeys[action] = actionKeys[action];
    keys.RebindActionKeys(actionKeys, count);
}

bool GamepadKeyboard::ReadState(uint8_t state[256]) {
    if (!keys.ReadState(state)) return false;
    JoystickState read;
    pad.Read(read);
    const std::string name = !read.connected ? "" : read.name.empty() ? "(unnamed)" : read.name;
    if (name != padName) {
        WriteLog(name.empty() ? "Gamepad disconnected" : "Gamepad connected: " + name);
        padName = name;
    }
    if (read.connected) AddPadKeys(read, state);
    return true;
}
