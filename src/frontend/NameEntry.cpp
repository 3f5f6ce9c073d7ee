// The keys of name entry and what each appends.
#include "frontend/NameEntry.h"
#include "core/Input.h"
#include "core/KeyCodes.h"
#include "core/Utf8.h"
#include "common/Random.h"
#include "frontend/HighScores.h"

namespace {
struct KeyChar {
    int scanCode;
    char plain;
    char shifted;  // 0: nothing with Shift
};
// Letters of the three rows, then the main row's digits 1 to 9 and 0.
constexpr KeyChar kKeys[] = {
    {16, 'q', 'Q'}, {17, 'w', 'W'}, {18, 'e', 'E'}, {19, 'r', 'R'}, {20, 't', 'T'}, {21, 'y', 'Y'},
    {22, 'u', 'U'}, {23, 'i', 'I'}, {24, 'o', 'O'}, {25, 'p', 'P'}, {30, 'a', 'A'}, {31, 's', 'S'},
    {32, 'd', 'D'}, {33, 'f', 'F'}, {34, 'g', 'G'}, {35, 'h', 'H'}, {36, 'j', 'J'}, {37, 'k', 'K'},
    {38, 'l', 'L'}, {44, 'z', 'Z'}, {45, 'x', 'X'}, {46, 'c', 'C'}, {47, 'v', 'V'}, {48, 'b', 'B'},
    {49, 'n', 'N'}, {50, 'm', 'M'}, {2, '1', '!'},  {3, '2', '@'},  {4, '3', '#'},  {5, '4', '$'},
    {6, '5', 0},    {7, '6', 0},    {8, '7', '&'},  {9, '8', '*'},  {10, '9', 0},   {11, '0', 0},
    {Key::Space, ' ', ' '}};


// Letters from the keys' places, as on a US keyboard, for a keyboard that delivers no text.
void TypeByKey(std::string& name, const Input& input) {
    const bool shift = input.KeyDown(Key::LeftShift) || input.KeyDown(Key::RightShift);
    for (const KeyChar& key : kKeys) {
        if (CountCharacters(name) >= kMaxNameLength) break;
        const char c = shift ? key.shifted : key.plain;
        if (c != 0 && input.KeyPressed(key.scanCode)) name += c;
    }
}

// The text as typed, without the control characters some input methods send along (a name
// is one line) and without bytes that were no character.
void AppendText(std::string& name, const std::string& text) {
    for (size_t at = 0; at < text.size() && CountCharacters(name) < kMaxNameLength;) {
        const char32_t code = NextCharacter(text, at);
        if (code >= 0x20 && (code < 0x7F || code >= 0xA0) && code != kReplacementCharacter) AppendCharacter(name, code);
    }
}
}  // namespace

void TypeName(std::string& name, NameTyping& typing, const Input& input) {
    if (input.TypesText())
        AppendText(name, input.TypedText());
    else
        TypeByKey(name, input);
    if (!input.KeyDown(Key::Backspace)) {
        typing.backspaceFrames = 0;
        return;
    }
    ++typing.backspaceFrames;
    const bool repeat = typing.backspaceFrames > 10 && typing.backspaceFrames % 3 == 0;
    if (input.KeyPressed(Key::Backspace) || repeat) RemoveLastCharacter(name);
}

std::string ConfirmedName(const std::string& typed) {
    const size_t first = typed.find_first_not_of(" \t");
    if (first == std::string::npos) return FillerName(RandomInt() % 25);
    const size_t last = typed.find_last_not_of(" \t");
    return typed.substr(first, last - first + 1);
}
