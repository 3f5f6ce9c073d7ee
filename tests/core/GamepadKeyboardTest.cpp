// The gamepad as keys: sticks, d-pad (axes or hat) and buttons hold the keys of their
// actions on top of the keyboard's, within the dead zone nothing happens, bindings come
// from INPConfig, and a pad that is pulled out or plugged in only changes what is held.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include "core/ConfigFile.h"
#include "core/GamepadKeyboard.h"
#include "core/KeyCodes.h"
#include "platform/HeadlessPlatform.h"
#include "support/ScopedWorkingDirectory.h"

namespace {
struct PadRig {
    ScriptedKeyboard keys;
    ScriptedJoystick pad;
    GamepadKeyboard keyboard;

    explicit PadRig(const GamepadBindings& bindings = DefaultBindings()) : keyboard(keys, pad, bindings) {
        pad.state.connected = true;
    }
    static GamepadBindings DefaultBindings() {
        GamepadBindings b;
        BindActionKeys(ConfigFile(), b.actionKeys);
        return b;
    }
    // The keys held after one read, as a sorted list.
    std::vector<int> Held() {
        uint8_t state[256];
        EXPECT_TRUE(keyboard.ReadState(state));
        std::vector<int> held;
        for (int code = 0; code < 256; ++code)
            if (state[code]) held.push_back(code);
        return held;
    }
};

const GamepadBindings kDefaults = PadRig::DefaultBindings();
int KeyOf(int action) { return kDefaults.actionKeys[action]; }
}  // namespace

TEST(GamepadKeyboard, ControlsHoldTheKeysOfTheirActions) {
    struct Case {
        const char* what;
        std::function<void(JoystickState&)> set;
        std::vector<int> held;
    } cases[] = {
        {"centred", [](JoystickState&) {}, {}},
        {"left stick inside the dead zone", [](JoystickState& s) { s.axes[0] = -11000; s.axes[1] = 11000; }, {}},
        {"left stick left", [](JoystickState& s) { s.axes[0] = -20000; }, {KeyOf(ActionMoveLeft)}},
        {"left stick down-right", [](JoystickState& s) { s.axes[0] = 32767; s.axes[1] = 20000; },
         {KeyOf(ActionMoveRight), KeyOf(ActionMoveDown)}},
        {"d-pad axes up", [](JoystickState& s) { s.axes[7] = -32767; }, {KeyOf(ActionMoveUp)}},
        {"d-pad hat left", [](JoystickState& s) { s.hatX = -1; }, {KeyOf(ActionMoveLeft)}},
        {"right stick", [](JoystickState& s) { s.axes[3] = 30000; s.axes[4] = -30000; },
         {KeyOf(ActionCameraUp), KeyOf(ActionCameraRight)}},
        {"A", [](JoystickState& s) { s.buttons[0] = true; }, {KeyOf(ActionAttack)}},
        {"X and B", [](JoystickState& s) { s.buttons[2] = s.buttons[1] = true; },
         {KeyOf(ActionGrab1), KeyOf(ActionGrab2)}},
        {"Start", [](JoystickState& s) { s.buttons[7] = true; }, {Key::Escape}},
        {"Back", [](JoystickState& s) { s.buttons[6] = true; }, {Key::Q}},
        {"unbound buttons", [](JoystickState& s) { s.buttons[3] = s.buttons[15] = true; }, {}},
        {"unplugged", [](JoystickState& s) { s.connected = false; s.buttons[0] = true; }, {}},
    };
    for (const Case& c : cases) {
        PadRig rig;
        c.set(rig.pad.state);
        std::vector<int> expected = c.held;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(rig.Held(), expected) << c.what;
    }
}

TEST(GamepadKeyboard, KeyboardKeysStayAndAFailedKeyboardReadStillFails) {
    PadRig rig;
    rig.keys.Press(Key::P);
    rig.pad.state.buttons[0] = true;
    std::vector<int> expected{Key::P, KeyOf(ActionAttack)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(rig.Held(), expected);
    rig.keys.failReads = true;
    uint8_t state[256] = {};
    EXPECT_FALSE(rig.keyboard.ReadState(state));
}

TEST(GamepadKeyboard, BindingsComeFromInputConfig) {
    ScopedWorkingDirectory dir;
    dir.Write("Data/INPConfig.dat",
              "attack = z\nmoveleft = a\npad_attack = 5\npad_grab1 = -1\npad_movex = 2\npad_deadzone = 1000\n");
    const GamepadBindings bindings = LoadGamepadBindings(ConfigFile("INPConfig"));
    EXPECT_EQ(bindings.grab2, 1);  // not in the file: the default
    PadRig rig(bindings);
    rig.pad.state.buttons[5] = true;
    rig.pad.state.buttons[2] = true;  // the default grab button, unbound here
    rig.pad.state.axes[2] = -2000;
    rig.pad.state.axes[0] = -30000;  // the default move axis, moved elsewhere here
    EXPECT_EQ(rig.Held(), (std::vector<int>{ScanCodeOfKeyName("a"), ScanCodeOfKeyName("z")}));
}

TEST(GamepadKeyboard, PluggingAndPullingThePadOnlyChangesWhatIsHeld) {
    PadRig rig;
    rig.pad.state.connected = false;
    EXPECT_TRUE(rig.Held().empty());
    EXPECT_EQ(rig.keyboard.PadName(), "");
    rig.pad.state.connected = true;
    rig.pad.state.name = "Test Pad";
    rig.pad.state.buttons[0] = true;
    EXPECT_EQ(rig.Held(), (std::vector<int>{KeyOf(ActionAttack)}));
    EXPECT_EQ(rig.keyboard.PadName(), "Test Pad");
    rig.pad.state = JoystickState{};  // pulled out with the button down: nothing stays held
    EXPECT_TRUE(rig.Held().empty());
    EXPECT_EQ(rig.keyboard.PadName(), "");
}
