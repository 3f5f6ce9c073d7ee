// The player's view of the keyboard: held and newly pressed actions, with no keyboard at
// all (a figure on a menu screen) reading as nothing pressed.
#pragma once
#include "core/Input.h"
#include "characters/Cast.h"

struct PlayerKeys {
    const Input* input;
    explicit PlayerKeys(const Character& player) : input(player.cast ? player.cast->input : nullptr) {}
    bool Down(int action) const { return input && input->ActionDown(action); }
    bool Pressed(int action) const { return input && input->ActionPressed(action); }
    bool AnyDirection() const {
        return Down(ActionMoveLeft) || Down(ActionMoveRight) || Down(ActionMoveUp) || Down(ActionMoveDown);
    }
    bool GrabPressed() const { return Pressed(ActionGrab1) || Pressed(ActionGrab2); }
};

// Small helpers the player's handlers share.
inline void MarkHint(Character& c, int hint) {
    if (c.cast->hooks.hintDone) c.cast->hooks.hintDone(hint);
}
inline bool HoldsTwo(const Character& c) { return c.heldLeft && c.heldRight; }
inline bool HoldsAny(const Character& c) { return c.heldLeft || c.heldRight; }
