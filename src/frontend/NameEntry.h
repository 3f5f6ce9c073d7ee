// Typing a name into the high-score table with the keyboard: the text the layout and input
// method write (or, from a keyboard that delivers none, letters, digits and a few shifted
// symbols by key place), and a Backspace that repeats while held and takes whole characters.
#pragma once
#include <string>

class Input;

struct NameTyping {
    int backspaceFrames = 0;
};

// One frame of typing into `name` (UTF-8); it never grows past kMaxNameLength characters.
void TypeName(std::string& name, NameTyping& typing, const Input& input);
// Blanks trimmed at both ends; an empty result becomes a random filler name.
std::string ConfirmedName(const std::string& typed);
