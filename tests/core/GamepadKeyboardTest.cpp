// The gamepad as keys: sticks, d-pad (axes or hat) and buttons hold the keys of their
// actions on top of the keyboard's, within the dead zone nothing happens, bindings come
// from INPConfig (by the controller layout's names, or a raw joystick's numbers as older
// settings had them), and a pad that is pulled out or plugged in only changes what is held.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include "core/ConfigFile.h"
#include "core/GamepadKeyboard.h"
#include "core/KeyCodes.h"
#include "platform/HeadlessPlatform.h"
#include "support/ScopedWorkingDirectory.h"

namespace {
// The tests change keys and pad.state directly, and the change shows at the next read. Both stand
// before keyboard because members are built in the order they are declared, and keyboard is handed
// the two.
struct PadRig {
    ScriptedKeyboard keys;
    ScriptedJoystick pad;
    GamepadKeyboard keyboard;

    explicit PadRig(const GamepadBindings& bindings = DefaultBindings()) : keyboard(keys, pad, bindings) {
        // The pad starts plugged in but not as a game controller, so buttons and axes go by raw
        // joystick numbers until a test sets state.controller.
        pad.state.connected = true;
    }
    // An empty ConfigFile rebinds nothing, so this gives the built-in action keys, and the pad's
    // own bindings and dead zone keep the values GamepadBindings starts with. Static, because the
    // constructor's default argument and kDefaults call it without a rig.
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
        // Going up through the codes gives an ascending list, so the tests sort the keys they
        // expect before comparing.
        for (int code = 0; code < 256; ++code)
            if (state[code]) held.push_back(code);
        return held;
    }
};

const GamepadBindings kDefaults = PadRig::DefaultBindings();
// The built-in key of an action. Keys rebound through INPConfig do not show here, so it fits a rig
// only for actions whose key is still the default.
int KeyOf(int action) { return kDefaults.actionKeys[action]; }
}  // namespace

// These cases use raw joystick numbers. An axis at 11000 either way holds nothing and one at 20000
// holds a key, so the default dead zone ends somewhere between. Negative values mean left or up
// and positive ones right or down, for the sticks and the d-pad alike: -30000 on axis 4 is camera
// up.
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
        {"shoulders", [](JoystickState& s) { s.buttons[4] = s.buttons[5] = true; }, {Key::PageUp, Key::PageDown}},
        {"unbound buttons", [](JoystickState& s) { s.buttons[3] = s.buttons[15] = true; }, {}},
        {"unplugged", [](JoystickState& s) { s.connected = false; s.buttons[0] = true; }, {}},
    };
    for (const Case& c : cases) {
        // A new rig for each case keeps one case's buttons and axes out of the next.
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
    // Button 0 is still down here. A working pad must not turn a failed keyboard read into a
    // success, because Input takes the failure as its sign to acquire the keyboard again.
    rig.keys.failReads = true;
    uint8_t state[256] = {};
    EXPECT_FALSE(rig.keyboard.ReadState(state));
}

// With state.controller set, controls are looked up in bindings.controller instead of
// bindings.joystick, and they still lead to the same action keys.
TEST(GamepadKeyboard, AGameControllerIsReadByItsLayoutWhateverThePad) {
    struct Case {
        const char* what;
        std::function<void(JoystickState&)> set;
        std::vector<int> held;
    } cases[] = {
        {"A attacks", [](JoystickState& s) { s.buttons[PadButton::A] = true; }, {KeyOf(ActionAttack)}},
        {"X and B grab", [](JoystickState& s) { s.buttons[PadButton::X] = s.buttons[PadButton::B] = true; },
         {KeyOf(ActionGrab1), KeyOf(ActionGrab2)}},
        {"Start pauses", [](JoystickState& s) { s.buttons[PadButton::Start] = true; }, {Key::Escape}},
        {"Back quits from the pause menu", [](JoystickState& s) { s.buttons[PadButton::Back] = true; }, {Key::Q}},
        {"the shoulders jump a replay back and on",
         [](JoystickState& s) { s.buttons[PadButton::LeftShoulder] = s.buttons[PadButton::RightShoulder] = true; },
         {Key::PageUp, Key::PageDown}},
        // In raw numbers button 7 was Start; in the layout it is the left stick's click.
        {"left stick click is no action", [](JoystickState& s) { s.buttons[PadButton::LeftStick] = true; }, {}},
        {"left stick", [](JoystickState& s) { s.axes[PadAxis::LeftX] = -30000; }, {KeyOf(ActionMoveLeft)}},
        {"right stick", [](JoystickState& s) { s.axes[PadAxis::RightX] = 30000; s.axes[PadAxis::RightY] = -30000; },
         {KeyOf(ActionCameraUp), KeyOf(ActionCameraRight)}},
        {"a trigger pulled is no camera swing", [](JoystickState& s) { s.axes[PadAxis::RightTrigger] = 32767; }, {}},
        {"d-pad", [](JoystickState& s) { s.hatY = 1; }, {KeyOf(ActionMoveDown)}},
    };
    GamepadBindings shipped = LoadGamepadBindings(ConfigFile("INPConfig"));  // the shipped pad bindings
    // The section may bind other keyboard keys than the built-in ones that KeyOf gives. Putting
    // the built-in keys over the loaded ones leaves just the pad bindings of the section under
    // test.
    std::copy(std::begin(kDefaults.actionKeys), std::end(kDefaults.actionKeys), shipped.actionKeys);
    for (const Case& c : cases) {
        PadRig rig(shipped);
        rig.pad.state.controller = true;
        c.set(rig.pad.state);
        std::vector<int> expected = c.held;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(rig.Held(), expected) << c.what;
    }
}

// One pad_ entry can serve either of two sets: a control's name goes to bindings.controller and a
// number to bindings.joystick. The name none stores -1, which leaves the action without a control.
TEST(GamepadKeyboard, NamesBindTheControllerAndOldNumbersStillBindARawPad) {
    ScopedWorkingDirectory dir;
    dir.Write("Data/INPConfig.dat",
              "attack = z\nmoveleft = a\npad_attack = rightshoulder\npad_grab1 = none\npad_movex = rightx\n"
              "pad_camerax = 5\npad_grab2 = 9\npad_back = nonsense\npad_deadzone = 1000\n");
    const GamepadBindings bindings = LoadGamepadBindings(ConfigFile("INPConfig"));
    const GamepadBindings defaults;
    EXPECT_EQ(bindings.controller.attack, PadButton::RightShoulder);
    EXPECT_EQ(bindings.controller.grab1, -1);
    EXPECT_EQ(bindings.controller.grab2, defaults.controller.grab2);  // a number binds the raw pad only
    EXPECT_EQ(bindings.joystick.grab2, 9);
    EXPECT_EQ(bindings.controller.back, defaults.controller.back);  // an unknown name changes nothing
    EXPECT_EQ(bindings.joystick.back, defaults.joystick.back);
    EXPECT_EQ(bindings.joystick.cameraX, 5);
    EXPECT_EQ(bindings.deadZone, 1000);

    PadRig controller(bindings);
    controller.pad.state.controller = true;
    controller.pad.state.buttons[PadButton::RightShoulder] = true;
    controller.pad.state.buttons[PadButton::X] = true;  // the default grab button, unbound here
    // -2000 is past the dead zone of 1000 set above, but it would hold nothing under the default
    // one, where even 11000 is still inside.
    controller.pad.state.axes[PadAxis::RightX] = -2000;
    controller.pad.state.axes[PadAxis::LeftX] = -30000;  // the default move axis, moved elsewhere here
    // The right shoulder gives z and the right stick gives a, while the X button and the left
    // stick add nothing. The codes are 30 for a and 44 for z, so this list is already in order.
    EXPECT_EQ(controller.Held(), (std::vector<int>{ScanCodeOfKeyName("a"), ScanCodeOfKeyName("z")}));

    // The same bindings read as a raw pad, where button 9 is grab2 and axis 5 turns the camera.
    // The file gives these two actions no keyboard key, so KeyOf still fits.
    PadRig raw(bindings);
    raw.pad.state.buttons[9] = true;
    raw.pad.state.axes[5] = 30000;
    std::vector<int> expected{KeyOf(ActionGrab2), KeyOf(ActionCameraRight)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(raw.Held(), expected);
}

// One GamepadKeyboard lives through all the changes, so connection, name and layout have to follow
// the pad's present state and cannot be settled at construction.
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
    // Another pad, a game controller this time, arrives mid-play and is read by its layout.
    rig.pad.state.connected = rig.pad.state.controller = true;
    rig.pad.state.name = "Other Pad";
    rig.pad.state.buttons[PadButton::Start] = true;
    EXPECT_EQ(rig.Held(), (std::vector<int>{Key::Escape}));
    EXPECT_EQ(rig.keyboard.PadName(), "Other Pad");
}

// Prompts name the pad's controls only while the pad is what was pressed last.
TEST(GamepadKeyboard, ThePadsControlsAreNamedWhileThePadWasPressedLast) {
    GamepadBindings shipped = LoadGamepadBindings(ConfigFile("INPConfig"));
    std::copy(std::begin(kDefaults.actionKeys), std::end(kDefaults.actionKeys), shipped.actionKeys);
    PadRig rig(shipped);
    rig.pad.state.controller = true;
    // Held is called here for its read alone: presses are noticed while reading, and PadControlOf
    // answers from what the reads so far have seen.
    rig.Held();
    EXPECT_EQ(rig.keyboard.PadControlOf(ActionAttack), "") << "nothing pressed yet";

    rig.pad.state.buttons[PadButton::A] = true;
    rig.Held();
    EXPECT_EQ(rig.keyboard.PadControlOf(ActionAttack), "A");
    EXPECT_EQ(rig.keyboard.PadControlOf(ActionGrab1), "X");
    EXPECT_EQ(rig.keyboard.PadControlOf(ActionMoveUp), "the left stick");
    EXPECT_EQ(rig.keyboard.PadControlOf(ActionExit), "Start");

    // A stays down on the pad, so a newly pressed key outweighs a button that is merely held.
    rig.keys.Press(Key::Space);
    rig.Held();
    EXPECT_EQ(rig.keyboard.PadControlOf(ActionAttack), "") << "a key pressed after the pad";
    rig.pad.state.buttons[PadButton::A] = false;
    // This read with A up is needed, as otherwise two reads in a row would see A down and there
    // would be no new press. Space stays held throughout, so a held key does not outweigh a new
    // press on the pad.
    rig.Held();
    rig.pad.state.buttons[PadButton::A] = true;
    rig.Held();
    EXPECT_EQ(rig.keyboard.PadControlOf(ActionAttack), "A") << "the pad pressed again";
}
