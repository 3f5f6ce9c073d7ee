// Keyboard input: the whole key state read once per update, the previous update's state
// beside it, and the 17 named actions bound to keys through INPConfig.
#pragma once
#include <cstdint>
#include <string>

class ConfigFile;
class Keyboard;

enum Action {
    ActionExit, ActionMoveLeft, ActionMoveRight, ActionMoveUp, ActionMoveDown, ActionAttack,
    ActionGrab1, ActionGrab2, ActionCameraLeft, ActionCameraRight, ActionCameraUp,
    ActionCameraDown, ActionPause, ActionDbgDropCube, ActionDbgDropSphere, ActionDbgDisturb,
    ActionDbgInterp, ActionCount
};

// The scan code of a key name ("space", "lcontrol", "a" ...); 0 for an unknown name.
// Names are case-sensitive.
int ScanCodeOfKeyName(const std::string& name);
// The INPConfig name of an action ("exit", "moveleft" ...).
const char* ActionName(int action);
// The key of every action: the built-in keys, then every INPConfig entry that names an action.
void BindActionKeys(const ConfigFile& inputConfig, uint8_t keys[ActionCount]);

class Input {
public:
    // Takes the keyboard, clears both key tables, and binds the actions: the built-in keys
    // first, then every INPConfig entry that names an action.
    void Initialise(Keyboard* keyboard);
    // Once per update: the last state becomes the previous one and a fresh state is read.
    // A failed read re-acquires the keyboard and keeps the older table as it was.
    void Poll();
    void Shutdown();

    bool KeyDown(int scanCode) const { return current[scanCode] != 0; }
    bool KeyPressed(int scanCode) const { return current[scanCode] != 0 && previous[scanCode] == 0; }
    bool ActionDown(int action) const { return actionKeys[action] != 0 && KeyDown(actionKeys[action]); }
    bool ActionPressed(int action) const {
        return actionKeys[action] != 0 && KeyPressed(actionKeys[action]);
    }

    // The pad's control for an action while the pad is what the player last pressed, else empty.
    std::string PadControlOf(int action) const;
    // True when the keyboard delivers text; TypedText is then what was typed before this
    // poll, in UTF-8. A replay's keyboard delivers none: names are then typed by key.
    bool TypesText() const;
    const std::string& TypedText() const { return typed; }

    bool useDebugHotKeys = false;
    uint8_t actionKeys[ActionCount] = {};

private:
    Keyboard* keyboard = nullptr;
    uint8_t tables[2][256] = {};
    uint8_t* current = tables[0];
    uint8_t* previous = tables[1];
    std::string typed;
};
