// The names of keys: the settings file's name found back from a scan code, and the label
// the Options screen and every prompt show.
#include "core/KeyNames.h"
#include <cctype>
#include <map>
#include "core/Input.h"

// Finds a key's name from its scan code and turns that name into screen text. KeyNameOf asks
// ScanCodeOfKeyName for the code of each candidate, so the codes themselves stay in one table.
// KeyLabel builds on its answer, and an empty name becomes "none" for code 0 or a numbered label
// otherwise, such as "key 59".
std::string KeyNameOf(int scanCode) {
    if (scanCode <= 0 || scanCode > 255) return {};
    // The key-name table is searched by name; the first name that gives the code is its name.
    static const char* const kCandidates[] = {
        "left", "right", "up", "down", "insert", "delete", "home", "end", "pageup", "pagedown",
        "lshift", "rshift", "lcontrol", "rcontrol", "lalt", "ralt", "a", "b", "c", "d", "e", "f", "g",
        "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
        "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "numpad0", "numpad1", "numpad2", "numpad3",
        "numpad4", "numpad5", "numpad6", "numpad7", "numpad8", "numpad9", "numpadcomma", "numpadenter",
        "numpadequals", "enter", "space", "escape", "tab", "backspace", "`", "-", "=", "[", "]", "\\",
        "/", ";", "'", ",", ".",
    };
    // Where names share a code, the list holds just one of them: 28 gives "enter", not "return".
    for (const char* name : kCandidates)
        if (ScanCodeOfKeyName(name) == scanCode) return name;
    return {};
}

std::string KeyLabel(int scanCode) {
    static const std::map<std::string, std::string> kPretty = {
        {"left", "Left"}, {"right", "Right"}, {"up", "Up"}, {"down", "Down"}, {"insert", "Insert"},
        {"delete", "Delete"}, {"home", "Home"}, {"end", "End"}, {"pageup", "Page Up"},
        {"pagedown", "Page Down"}, {"lshift", "Left Shift"}, {"rshift", "Right Shift"},
        {"lcontrol", "Left Ctrl"}, {"rcontrol", "Right Ctrl"}, {"lalt", "Left Alt"}, {"ralt", "Right Alt"},
        {"enter", "Enter"}, {"space", "Space"}, {"escape", "Escape"}, {"tab", "Tab"},
        {"backspace", "Backspace"}, {"numpadcomma", "Pad ,"}, {"numpadenter", "Pad Enter"},
        {"numpadequals", "Pad ="},
    };
    const std::string name = KeyNameOf(scanCode);
    if (name.empty()) return scanCode == 0 ? "none" : "key " + std::to_string(scanCode);
    const auto pretty = kPretty.find(name);
    if (pretty != kPretty.end()) return pretty->second;
    // The comma, Enter and equals keys of the pad were found above, so digits remain: "numpad7"
    // becomes "Pad 7".
    if (name.compare(0, 6, "numpad") == 0) return "Pad " + name.substr(6);
    std::string shown = name;
    // The cast matters because toupper is undefined for negative char values. Letters change, "q"
    // to "Q", and signs such as ";" stay as they are.
    for (char& c : shown) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return shown;
}
