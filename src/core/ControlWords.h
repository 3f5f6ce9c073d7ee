// What the player is told to press: the key each action is bound to now, or the pad's
// control when the pad is what the player last pressed. Prompts put these into their
// sentences, so a rebound key or a pad in hand is named as it is.
#pragma once
#include <string>

class Input;

struct ControlWords {
    std::string move = "the Arrow Keys";
    std::string attack = "Space";
    std::string grab = "Left Ctrl or Left Alt";
    std::string camera = "A, D, W or S";
    std::string pause = "Escape";
    // The confirm keys are fixed (Space and Enter, and the attack key); on a pad, its attack button.
    std::string confirm = "Space";
};

ControlWords ControlWordsFor(const Input& input);
