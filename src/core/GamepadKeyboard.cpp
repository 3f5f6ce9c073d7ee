// Pad controls become held keys; a pad that comes or goes is noted in the log.
#include "core/GamepadKeyboard.h"
#include <iterator>
#include "core/ConfigFile.h"
#include "core/KeyCodes.h"
#include "core/Log.h"

namespace {
// The layout's names, in the game-controller order of the pad's state.
const char* const kButtonNames[] = {"a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick",
                                    "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright", "misc1"};
// A name's position is the number that Bind stores and AddPadKeys looks the axis up by, so
// reordering the names would change what settings mean.
const char* const kAxisNames[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
// The same buttons as the screen shows them.
const char* const kButtonLabels[] = {"A", "B", "X", "Y", "Back", "Guide", "Start", "the left stick's click",
                                     "the right stick's click", "Left Shoulder", "Right Shoulder", "d-pad up",
                                     "d-pad down", "d-pad left", "d-pad right", "Misc"};

// N is taken from the array itself, so a table can grow without a count to update. The match is
// exact and case-sensitive: "a" gives 0 among the buttons, "A" gives -1.
template <size_t N>
int IndexOfName(const char* const (&names)[N], const std::string& name) {
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<int>(i);
    return -1;
}

// Accepts one optional minus and then digits only: "7" and "-1" pass, while "-", "+3" and "1.5" do
// not. For an empty text, text[0] is the terminator and the size test gives false.
bool IsNumber(const std::string& text) {
    size_t start = text[0] == '-' ? 1 : 0;
    return text.size() > start && text.find_first_not_of("0123456789", start) == std::string::npos;
}

// One "pad_" entry: a number binds the raw joystick's control, a name (or "none") the game
// controller's. An entry that is neither leaves both as they were.
void Bind(const ConfigFile& config, const char* key, int (*indexOfName)(const std::string&), int& controller,
          int& joystick) {
    const std::string value = config.GetString(key);
    if (value.empty()) return;
    if (IsNumber(value)) {
        // A raw control is unbound with -1 here, since the word "none" reaches only the
        // controller's numbering.
        joystick = config.GetInt(key);
    } else if (value == "none") {
        controller = -1;
    } else if (const int index = indexOfName(value); index >= 0) {
        controller = index;
    }
}

// An unbound axis (-1) or one past the array reads as 0, a centred stick, so callers can pass a
// binding without checking it.
int16_t Axis(const JoystickState& read, int axis) {
    return axis >= 0 && axis < JoystickState::kAxes ? read.axes[axis] : 0;
}

bool Button(const JoystickState& read, int button) {
    return button >= 0 && button < JoystickState::kButtons && read.buttons[button];
}

// Whether any key is down in `now` that was up in `before`; `before` then takes `now`.
bool NewlyDown(const uint8_t now[256], uint8_t before[256]) {
    bool pressed = false;
    // The loop runs to the end even after a press is found, because all 256 entries of `before`
    // must be brought up to date. A key that stays down is therefore reported on its first read
    // only.
    for (int i = 0; i < 256; ++i) {
        if (now[i] && !before[i]) pressed = true;
        before[i] = now[i];
    }
    return pressed;
}
}  // namespace

int PadButtonOfName(const std::string& name) { return IndexOfName(kButtonNames, name); }
int PadAxisOfName(const std::string& name) { return IndexOfName(kAxisNames, name); }

std::string PadButtonName(int button) {
    return button >= 0 && button < static_cast<int>(std::size(kButtonNames)) ? kButtonNames[button] : "none";
}

std::string PadAxisName(int axis) {
    return axis >= 0 && axis < static_cast<int>(std::size(kAxisNames)) ? kAxisNames[axis] : "none";
}

// Starts from the defaults in GamepadBindings, and each entry replaces one numbering: "pad_attack
// = y" changes only the controller's attack button to 3, "pad_attack = 3" only the joystick's. The
// shoulders have no entry of their own and keep their defaults.
GamepadBindings LoadGamepadBindings(const ConfigFile& config) {
    GamepadBindings b;
    PadControls &c = b.controller, &j = b.joystick;
    Bind(config, "pad_attack", PadButtonOfName, c.attack, j.attack);
    Bind(config, "pad_grab1", PadButtonOfName, c.grab1, j.grab1);
    Bind(config, "pad_grab2", PadButtonOfName, c.grab2, j.grab2);
    Bind(config, "pad_start", PadButtonOfName, c.start, j.start);
    Bind(config, "pad_back", PadButtonOfName, c.back, j.back);
    Bind(config, "pad_movex", PadAxisOfName, c.moveX, j.moveX);
    Bind(config, "pad_movey", PadAxisOfName, c.moveY, j.moveY);
    Bind(config, "pad_camerax", PadAxisOfName, c.cameraX, j.cameraX);
    Bind(config, "pad_cameray", PadAxisOfName, c.cameraY, j.cameraY);
    Bind(config, "pad_dpadx", PadAxisOfName, c.dpadX, j.dpadX);
    Bind(config, "pad_dpady", PadAxisOfName, c.dpadY, j.dpadY);
    // GetInt gives 0 for a missing key, which would turn the slightest stick drift into movement,
    // so the default is replaced only when the entry has text.
    if (!config.GetString("pad_deadzone").empty()) b.deadZone = config.GetInt("pad_deadzone");
    BindActionKeys(config, b.actionKeys);
    return b;
}

// Only sets entries and never clears them, so several controls may hold the same key. The caller
// passes a zeroed table.
void GamepadKeyboard::AddPadKeys(const JoystickState& read, uint8_t state[256]) const {
    const int dead = bindings.deadZone;
    const PadControls& b = read.controller ? bindings.controller : bindings.joystick;
    auto hold = [&](int action, bool on) {
        // Key 0 means the action has no key, so its control does nothing.
        if (on && bindings.actionKeys[action] != 0) state[bindings.actionKeys[action]] = 0x80;
    };
    const int moveX = Axis(read, b.moveX), moveY = Axis(read, b.moveY);
    const int dpadX = Axis(read, b.dpadX), dpadY = Axis(read, b.dpadY);
    // Any one of stick, d-pad axes and hat is enough. The comparison is strict: with a dead zone
    // of 12000, -12000 still counts as centred and -12001 holds the key.
    hold(ActionMoveLeft, moveX < -dead || dpadX < -dead || read.hatX < 0);
    hold(ActionMoveRight, moveX > dead || dpadX > dead || read.hatX > 0);
    hold(ActionMoveUp, moveY < -dead || dpadY < -dead || read.hatY < 0);
    hold(ActionMoveDown, moveY > dead || dpadY > dead || read.hatY > 0);
    const int cameraX = Axis(read, b.cameraX), cameraY = Axis(read, b.cameraY);
    hold(ActionCameraLeft, cameraX < -dead);
    hold(ActionCameraRight, cameraX > dead);
    hold(ActionCameraUp, cameraY < -dead);
    hold(ActionCameraDown, cameraY > dead);
    hold(ActionAttack, Button(read, b.attack));
    hold(ActionGrab1, Button(read, b.grab1));
    hold(ActionGrab2, Button(read, b.grab2));
    // Start opens and closes the pause menu; Back is the menu's quit key.
    hold(ActionExit, Button(read, b.start));
    if (Button(read, b.back)) state[Key::Q] = 0x80;
    // A shoulder the player gave an action does only that.
    auto spare = [&](int button) {
        // With "pad_grab1 = leftshoulder" the left shoulder holds the grab key and no longer Page
        // Up.
        return button != b.attack && button != b.grab1 && button != b.grab2 && button != b.start && button != b.back;
    };
    if (spare(b.leftShoulder) && Button(read, b.leftShoulder)) state[Key::PageUp] = 0x80;
    if (spare(b.rightShoulder) && Button(read, b.rightShoulder)) state[Key::PageDown] = 0x80;
}

void GamepadKeyboard::RebindActionKeys(const uint8_t* actionKeys, int count) {
    // The pad presses keys through this copy of the bindings, so it has to change together with
    // the wrapped keyboard's. Actions beyond ActionCount are ignored here.
    for (int action = 0; action < count && action < ActionCount; ++action) bindings.actionKeys[action] = actionKeys[action];
    keys.RebindActionKeys(actionKeys, count);
}

bool GamepadKeyboard::ReadState(uint8_t state[256]) {
    // A failed keyboard read returns before the pad is read, leaving lastKeys, lastPad and the
    // pad's name as they were.
    if (!keys.ReadState(state)) return false;
    // Has to come before the pad's keys are merged into `state`, or a pad press would count as a
    // keyboard press.
    const bool keyPressed = NewlyDown(state, lastKeys);
    JoystickState read;
    pad.Read(read);
    // A nameless pad gets a placeholder, because an empty name stands for no pad at all.
    const std::string name = !read.connected ? "" : read.name.empty() ? "(unnamed)" : read.name;
    if (name != padName) {
        WriteLog(name.empty() ? "Gamepad disconnected" : "Gamepad connected: " + name);
        padName = name;
    }
    // The pad's keys are gathered in a table of their own so they can be compared with the pad's
    // previous ones. Without a pad it stays zeroed, which also clears lastPad below.
    uint8_t padKeys[256] = {};
    if (read.connected) AddPadKeys(read, padKeys);
    const bool padPressed = NewlyDown(padKeys, lastPad);
    // The keyboard wins when both have a new press in the same read. When neither has one, the
    // earlier answer stands while the pad is connected.
    if (keyPressed || !read.connected)
        padPressedLast = false;
    else if (padPressed)
        padPressedLast = true;
    padHasLayout = read.controller;
    // Only keys the pad holds are copied, so an idle pad does not release a key held on the
    // keyboard.
    for (int i = 0; i < 256; ++i)
        if (padKeys[i]) state[i] = padKeys[i];
    return true;
}

std::string GamepadKeyboard::PadControlOf(int action) const {
    // An empty answer tells the caller to name the keys instead.
    if (!padPressedLast) return {};
    const PadControls& c = padHasLayout ? bindings.controller : bindings.joystick;
    auto button = [&](int index) -> std::string {
        if (index < 0) return {};
        if (!padHasLayout) return "button " + std::to_string(index);
        // A button number past the labels also gives an empty answer.
        return index < static_cast<int>(std::size(kButtonLabels)) ? kButtonLabels[index] : std::string();
    };
    switch (action) {
    case ActionMoveLeft: case ActionMoveRight: case ActionMoveUp: case ActionMoveDown:
        // One bound axis is enough to name the stick. The d-pad is the fallback, since AddPadKeys
        // reads the hat whatever the bindings are.
        return c.moveX >= 0 || c.moveY >= 0 ? "the left stick" : "the d-pad";
    case ActionCameraLeft: case ActionCameraRight: case ActionCameraUp: case ActionCameraDown:
        return c.cameraX >= 0 || c.cameraY >= 0 ? "the right stick" : std::string();
    case ActionAttack: return button(c.attack);
    case ActionGrab1: return button(c.grab1);
    case ActionGrab2: return button(c.grab2);
    case ActionExit: return button(c.start);
    default: return {};
    }
}
