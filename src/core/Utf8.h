// Text is UTF-8 everywhere in the game: names typed, catalogues, data files. These read it
// character by character and cut it only between characters.
#pragma once
#include <cstddef>
#include <string>

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The character starting at `at`, and `at` moved past it. A malformed or cut-short sequence
// reads as kReplacementCharacter and moves one byte on, so any bytes at all can be read.
char32_t NextCharacter(const std::string& text, size_t& at);
void AppendCharacter(std::string& text, char32_t code);
size_t CountCharacters(const std::string& text);
// The text's first `count` characters (all of it when it has fewer).
std::string FirstCharacters(const std::string& text, size_t count);
// Takes off the last character, whatever its length in bytes; nothing when text is empty.
void RemoveLastCharacter(std::string& text);
