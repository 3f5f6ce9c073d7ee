// Key-name table, action bindings and the per-update key state exchange.
#include "core/Input.h"
#include <cstring>
#include <utility>
#include "core/ConfigFile.h"
#include "platform/Keyboard.h"

namespace {
// Turns key names into scan codes, binds each action to one code, and keeps two key tables so that
// a new press can be told from a held key. Initialise comes first: it takes the device, clears the
// tables and reads the bindings. Each Poll then swaps the tables and has the device fill the
// current one, and the lookups in the header compare the two. After Shutdown there is no device,
// and Poll reads nothing.
struct KeyName {
    const char* name;
    uint8_t scanCode;
};

// Tried in order; the first equal name wins.
constexpr KeyName kKeyNames[] = {
    {"left", 203}, {"right", 205}, {"up", 200}, {"down", 208},
    {"insert", 210}, {"delete", 211}, {"home", 199}, {"end", 207}, {"pageup", 201}, {"pagedown", 209},
    {"lshift", 42}, {"rshift", 54}, {"lcontrol", 29}, {"rcontrol", 157}, {"lalt", 56}, {"ralt", 184},
    {"a", 30}, {"b", 48}, {"c", 46}, {"d", 32}, {"e", 18}, {"f", 33}, {"g", 34}, {"h", 35},
    {"i", 23}, {"j", 36}, {"k", 37}, {"l", 38}, {"m", 50}, {"n", 49}, {"o", 24}, {"p", 25},
    {"q", 16}, {"r", 19}, {"s", 31}, {"t", 20}, {"u", 22}, {"v", 47}, {"w", 17}, {"x", 45},
    {"y", 21}, {"z", 44},
    {"0", 11}, {"1", 2}, {"2", 3}, {"3", 4}, {"4", 5}, {"5", 6}, {"6", 7}, {"7", 8}, {"8", 9}, {"9", 10},
    {"numpad0", 82}, {"numpad1", 79}, {"numpad2", 80}, {"numpad3", 81}, {"numpad4", 75},
    {"numpad5", 76}, {"numpad6", 77}, {"numpad7", 71}, {"numpad8", 72}, {"numpad9", 73},
    {"numpadcomma", 179}, {"numpadenter", 156}, {"numpadequals", 141},
    {"enter", 28}, {"return", 28}, {"space", 57}, {"spacebar", 57}, {"escape", 1}, {"tab", 15},
    {"back", 14}, {"backspace", 14}, {"`", 41}, {"~", 41}, {"-", 12}, {"_", 12}, {"=", 13}, {"+", 13},
    {"[", 26}, {"{", 26}, {"]", 27}, {"}", 27}, {"\\", 43}, {"|", 43}, {"/", 53}, {"?", 53},
    {";", 39}, {":", 39}, {"'", 40}, {"\"", 40}, {",", 51}, {"<", 51}, {".", 52}, {">", 52},
};

// Indexed by Action, so the order must follow the enum.
constexpr const char* kActionNames[ActionCount] = {
    "exit", "moveleft", "moveright", "moveup", "movedown", "attack", "grab1", "grab2",
    "cameraleft", "cameraright", "cameraup", "cameradown", "pause",
    "dbg_dropcube", "dbg_dropsphere", "dbg_disturb", "dbg_interp",
};

// Also indexed by Action: the sixth entry, 16, is Key::Q for ActionAttack. The closing zeros leave
// pause and the debug actions without a key until an entry names one.
constexpr uint8_t kDefaultKeys[ActionCount] = {1, 203, 205, 200, 208, 16, 29, 56, 30, 32, 17, 31,
                                               0, 0, 0, 0, 0};
}  // namespace

int ScanCodeOfKeyName(const std::string& name) {
    for (const KeyName& entry : kKeyNames)
        if (name == entry.name) return entry.scanCode;
    return 0;
}

// The index is not checked: `action` must be from 0 to ActionCount - 1.
const char* ActionName(int action) { return kActionNames[action]; }

void BindActionKeys(const ConfigFile& inputConfig, uint8_t keys[ActionCount]) {
    std::memcpy(keys, kDefaultKeys, ActionCount);
    // Entries that name no action are passed over. An unknown key name gives 0, which unbinds the
    // action instead of keeping its built-in key.
    for (const auto& [key, value] : inputConfig.Entries())
        for (int action = 0; action < ActionCount; ++action)
            if (key == kActionNames[action]) keys[action] = static_cast<uint8_t>(ScanCodeOfKeyName(value));
}

void Input::Initialise(Keyboard* device) {
    keyboard = device;
    if (keyboard) keyboard->Acquire();
    std::memset(tables, 0, sizeof tables);
    current = tables[0];
    previous = tables[1];
    ConfigFile config("INPConfig");
    BindActionKeys(config, actionKeys);
    useDebugHotKeys = config.GetInt("UseDebugHotKeys") != 0;
}

void Input::Poll() {
    // Swapping pointers saves copying 256 bytes. Until the read fills it, `current` holds the
    // state from two polls ago.
    std::swap(current, previous);
    if (keyboard && !keyboard->ReadState(current)) keyboard->Acquire();
    // Replaced at each poll, not appended to, so text must be used before the next one.
    typed = keyboard ? keyboard->TakeText() : std::string();
}

std::string Input::PadControlOf(int action) const { return keyboard ? keyboard->PadControlOf(action) : std::string(); }
bool Input::TypesText() const { return keyboard && keyboard->TypesText(); }

void Input::Shutdown() {
    if (keyboard) keyboard->Unacquire();
    keyboard = nullptr;
}
