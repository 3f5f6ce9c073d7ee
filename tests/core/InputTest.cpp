// Key names, action bindings from INPConfig, and pressed/held across polls.
#include <gtest/gtest.h>
#include "core/Input.h"
#include "platform/HeadlessPlatform.h"
#include "support/ScopedWorkingDirectory.h"

// Names match by exact text: case and trailing blanks count, and a name the table lacks, the empty
// one included, gives 0. Several names may share a code, as enter and return share 28.
TEST(KeyNames, TableLookup) {
    struct Case {
        const char* name;
        int code;
    };
    const Case cases[] = {
        {"space", 57}, {"spacebar", 57}, {"Space", 0}, {"lcontrol", 29}, {"ralt", 184},
        {"a", 30}, {"m", 50}, {"z", 44}, {"0", 11}, {"1", 2}, {"numpad0", 82}, {"numpad9", 73},
        {"numpadenter", 156}, {"enter", 28}, {"return", 28}, {"back", 14}, {"~", 41}, {"\\", 43},
        {"|", 43}, {"\"", 40}, {">", 52}, {"", 0}, {"f1", 0}, {"left ", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ScanCodeOfKeyName(c.name), c.code) << c.name;
}

TEST(Input, BindingsComeFromDefaultsThenTheSection) {
    ScopedWorkingDirectory dir;
    // The section is read from the Data folder under the working folder, so the file has to be in
    // place before Initialise.
    dir.Write("Data/INPConfig.dat",
              "attack = space\n"
              "grab1 = Space\n"
              "moveleft = j\n"
              "moveleft = k\n"
              "Pause = p\n"
              "UseDebugHotKeys = 1\n");
    ScriptedKeyboard keyboard;
    Input input;
    input.Initialise(&keyboard);
    EXPECT_EQ(input.actionKeys[ActionAttack], 57);
    // An entry with an unknown key name leaves its action at 0, unbound, and does not fall back to
    // the default key.
    EXPECT_EQ(input.actionKeys[ActionGrab1], 0);       // names are case-sensitive
    EXPECT_EQ(input.actionKeys[ActionMoveLeft], 36);   // the first of two entries wins
    EXPECT_EQ(input.actionKeys[ActionPause], 0);       // "Pause" is not an action name
    EXPECT_EQ(input.actionKeys[ActionExit], 1);        // untouched actions keep their keys
    EXPECT_EQ(input.actionKeys[ActionGrab2], 56);
    EXPECT_EQ(input.actionKeys[ActionCameraDown], 31);
    EXPECT_TRUE(input.useDebugHotKeys);
    EXPECT_EQ(keyboard.acquireCount, 1);
}

TEST(Input, WithoutASectionTheDebugKeysStayOff) {
    ScopedWorkingDirectory dir;
    ScriptedKeyboard keyboard;
    Input input;
    input.Initialise(&keyboard);
    EXPECT_FALSE(input.useDebugHotKeys);
    EXPECT_EQ(input.actionKeys[ActionAttack], 16);
    EXPECT_EQ(input.actionKeys[ActionDbgDropCube], 0);
    // Entry 0 of the key table is set on purpose: ActionDown has to treat code 0 as unbound, since
    // a plain lookup of the action's key would find it down.
    keyboard.Press(0);
    input.Poll();
    EXPECT_FALSE(input.ActionDown(ActionDbgDropCube));  // an unbound action never fires
}

TEST(Input, PressedOnlyInTheFirstPollThatSeesTheKeyDown) {
    ScopedWorkingDirectory dir;
    ScriptedKeyboard keyboard;
    Input input;
    input.Initialise(&keyboard);
    struct Step {
        bool held;
        bool down;
        bool pressed;
    };
    // Pressed needs the key up in the poll before. Polls three and four still see it held and give
    // down without pressed, and the release in poll five lets the sixth count as a new press.
    const Step steps[] = {{false, false, false}, {true, true, true}, {true, true, false},
                          {true, true, false},   {false, false, false}, {true, true, true}};
    for (const Step& step : steps) {
        step.held ? keyboard.Press(16) : keyboard.Release(16);
        input.Poll();
        EXPECT_EQ(input.KeyDown(16), step.down);
        EXPECT_EQ(input.KeyPressed(16), step.pressed);
        EXPECT_EQ(input.ActionPressed(ActionAttack), step.pressed);
        EXPECT_EQ(input.ActionDown(ActionAttack), step.down);
    }
}

TEST(Input, FailedReadReacquiresAndKeepsTheOlderTable) {
    ScopedWorkingDirectory dir;
    ScriptedKeyboard keyboard;
    Input input;
    input.Initialise(&keyboard);
    keyboard.Press(57);
    input.Poll();  // table A: space down
    keyboard.Release(57);
    input.Poll();  // table B: space up
    keyboard.failReads = true;
    // Two tables take turns, and they change places even when the read fails. A becomes current
    // without being refilled and B becomes the previous one, so space goes from up to down and
    // KeyPressed is true as well.
    input.Poll();  // read fails: current is table A again, as it was two polls ago
    // One acquire comes from Initialise and one from the failed read.
    EXPECT_EQ(keyboard.acquireCount, 2);
    EXPECT_TRUE(input.KeyDown(57));
    EXPECT_TRUE(input.KeyPressed(57));
    keyboard.failReads = false;
    input.Poll();
    EXPECT_FALSE(input.KeyDown(57));
}
