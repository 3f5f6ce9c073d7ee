// Typing a name into the high-score table with the keyboard: letters, digits, a few shifted
// symbols, blanks and a Backspace that repeats while held.
#pragma once
#include <string>

class Input;

struct NameTyping {
    int backspaceFrames = 0;
};

// One frame of typing into `name`; it never grows past kMaxNameLength characters.
void TypeName(std::string& name, NameTyping& typing, const Input& input);
// Blanks trimmed at both ends; an empty result becomes a random filler name.
std::string ConfirmedName(const std::string& typed);
