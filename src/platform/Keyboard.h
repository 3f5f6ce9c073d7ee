// The keyboard as a 256-byte state table in DirectInput scan-code numbering, so that key
// names in INPConfig and every fixed key code keep one meaning on every platform.
#pragma once
#include <cstdint>
#include <string>

class Keyboard {
public:
    virtual ~Keyboard() = default;
    // Takes the keyboard for the game. False when it cannot (no focus); a later Acquire may succeed.
    virtual bool Acquire() = 0;
    virtual void Unacquire() = 0;
    // Fills state[code] with non-zero for every key held. False when the read failed and
    // state was left untouched.
    virtual bool ReadState(uint8_t state[256]) = 0;
    // The keys the game's actions are bound to have changed (count entries, in action order).
    // A keyboard that holds keys of its own for actions (a pad's) holds the new ones from now on.
    virtual void RebindActionKeys(const uint8_t* /*actionKeys*/, int /*count*/) {}
    // While the last control newly pressed was a pad's: how the pad control that drives the
    // action is called on screen ("A", "the left stick"). Empty while the keyboard was, and
    // for an action no pad control drives.
    virtual std::string PadControlOf(int /*action*/) const { return {}; }
    // True for a keyboard that delivers text as the layout and the input method write it;
    // TakeText then hands over, in UTF-8, what was typed since it was last called.
    virtual bool TypesText() const { return false; }
    virtual std::string TakeText() { return std::string(); }
};
