// Fonts installed on the machine, found through fontconfig, for characters the game's own
// font lacks (scripts it was never drawn for).
#pragma once
#include <string>

// The file of an installed font that holds the character, a bold sans-serif first, like the
// game's own; empty when no installed font holds it or fontconfig does not start. Answers are
// remembered, so asking again costs a lookup in memory.
std::string SystemFontFor(char32_t code);
